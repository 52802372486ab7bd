/*
 * Turns a desktop drag of local files into one posted WM_DROPFILES message. The frame's drag
 * handlers accept or refuse by what LocalFiles finds, and a drop stores its paths in a table
 * shared by the whole process and posts the key as wParam. The query functions read that entry
 * until DragFinish erases it, so a receiver that leaves out DragFinish keeps the paths in memory.
 */
#include "platform/user/dropped_files.h"

#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_records.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <map>
#include <vector>

namespace {

// The drops not finished yet, by handle. A handle fits a message's wParam.
struct Drops {
    std::map<WPARAM, std::vector<std::string>> files;
    WPARAM next = 1;
};

Drops& PendingDrops()
{
    static Drops drops;
    return drops;
}

// The local files of the drag; empty when it carries anything else too.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        // One URL that is not a local file empties the whole list: two files and a web link give
        // no names, not two.
        if (!url.isLocalFile()) return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

WPARAM KeepDrop(std::vector<std::string> files)
{
    Drops& drops = PendingDrops();
    // Handle 0 is no handle; one still pending is not reused.
    while (drops.next == 0 || drops.files.contains(drops.next)) ++drops.next;
    // The counter moves past the number handed out, so finishing drop 1 and dropping again gives
    // 2, not 1.
    const WPARAM handle = drops.next++;
    drops.files[handle] = std::move(files);
    return handle;
}

}  // namespace

namespace user {

void FrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (LocalFiles(event->mimeData()).empty()) {
        event->ignore();  // the desktop shows the drop refused
        return;
    }
    event->acceptProposedAction();
}

void FrameWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (LocalFiles(event->mimeData()).empty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event)
{
    std::vector<std::string> files = LocalFiles(event->mimeData());
    if (files.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    PostMessage(window_, WM_DROPFILES, KeepDrop(std::move(files)), 0);
}

}  // namespace user

void DragAcceptFiles(HWND window, bool accept)
{
    if (user::WindowRecord* record = user::FindWindowRecord(window); record && record->frame)
        record->frame->setAcceptDrops(accept);
}

uint16_t DragQueryFileCount(WPARAM drop)
{
    const auto found = PendingDrops().files.find(drop);
    return found == PendingDrops().files.end() ? 0 : static_cast<uint16_t>(found->second.size());
}

std::string DragQueryFile(WPARAM drop, uint16_t index)
{
    const auto found = PendingDrops().files.find(drop);
    // Indexes start at 0: of three files the last is 2, and 3 gives an empty string, as an unknown
    // handle does.
    if (found == PendingDrops().files.end() || index >= found->second.size()) return {};
    return found->second[index];
}

void DragFinish(WPARAM drop) { PendingDrops().files.erase(drop); }
