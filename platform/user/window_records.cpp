/*
 * Keeps the records behind window handles in one table, which owns them through unique_ptr.
 * Lookups hand out plain pointers that are good only until the record is removed.
 */
#include "platform/user/window_records.h"

#include <vector>

namespace user {

WindowRecordTable& WindowRecords()
{
    static WindowRecordTable records("window");
    return records;
}

WindowRecord* FindWindowRecord(HWND window)
{
    std::unique_ptr<WindowRecord>* record = WindowRecords().find(window);
    return record ? record->get() : nullptr;
}

WindowRecord* AddWindowRecord()
{
    const HWND handle = WindowRecords().add(std::make_unique<WindowRecord>());
    WindowRecord* record = FindWindowRecord(handle);
    if (record) record->handle = handle;
    return record;
}

void RemoveWindowRecord(HWND window) { WindowRecords().remove(window); }

void ResetWindowRecords()
{
    // Removing a record inside forEach would change the table during its walk, so the handles are
    // gathered first.
    std::vector<HWND> controls;
    WindowRecords().forEach([&controls](HWND handle, std::unique_ptr<WindowRecord>& record) {
        if (record->parent) controls.push_back(handle);
    });
    for (HWND control : controls) RemoveWindowRecord(control);
    WindowRecords().reset();
}

QRect ClientArea(const WindowRecord& record)
{
    // A record without a frame, such as a control's, has an empty area.
    if (!record.frame) return {};
    return QRect(QPoint(0, 0), record.frame->client()->size());
}

}  // namespace user
