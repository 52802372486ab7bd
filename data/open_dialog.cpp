#include "data/open_dialog.h"

#include "platform/user/dialog.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/dialog_directory_list.h"
#include "platform/user/message_box.h"
#include "resources/dialog_ids.h"

#include <algorithm>
#include <sys/stat.h>
#include <cstring>
#include <string>

namespace {

namespace id = fileopen_id;

constexpr uint16_t kListAttributes = DDL_DRIVES | DDL_DIRECTORY;  // 0x4010
constexpr char kDefaultPattern[] = "*.DAT";
constexpr char kDefaultExtension[] = ".DAT";

std::string_view Text(std::span<const char> buffer) { return {buffer.data(), strnlen(buffer.data(), buffer.size())}; }

// Copies text into the buffer, cut to fit; returns false when it was cut.
bool CopyText(std::span<char> buffer, std::string_view text)
{
    if (buffer.empty()) return text.empty();
    const size_t length = std::min(text.size(), buffer.size() - 1);
    std::memmove(buffer.data(), text.data(), length);
    buffer[length] = '\0';
    return length == text.size();
}

bool AppendText(std::span<char> buffer, std::string_view text)
{
    const size_t used = Text(buffer).size();
    return CopyText(buffer.subspan(used), text);
}

void SelectWholeEditText(HWND dialog) { SendDlgItemMessage(dialog, id::FileName, EM_SETSEL, 0, MAKELPARAM(0, 32767)); }

void ShowInEdit(HWND dialog, std::string_view text)
{
    const std::string shown(text);
    SetDlgItemText(dialog, id::FileName, shown.c_str());
    SelectWholeEditText(dialog);
}

bool IsExistingFile(std::string_view name)
{
    struct stat status {};
    return ::stat(std::string(name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string_view LastComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A typed pattern: the directory part becomes the prefix of the listings
// and the last part the new pattern. A last part too long for fileSpec is
// refused and nothing changes.
void ListTypedPattern(HWND dialog)
{
    if (LastComponent(Text(fileName)).size() >= kFileSpecSize) {
        MessageBox(dialog, kPatternTooLongMessage, nullptr, MB_ICONERROR);
        return;
    }
    SplitPath(listPath, fileSpec, Text(fileName));
    if (!Text(listPath).empty()) CopyText(dirPrefix, Text(listPath));
    RefreshFileList(dialog);
}

// The edit control's text into fileName; false (with a message) when it
// is longer than a path may be, rather than cut to something else.
bool TakeEditText(HWND dialog)
{
    std::array<char, kFileNameSize + 1> typed{};
    const auto length = static_cast<size_t>(GetDlgItemText(dialog, id::FileName, typed));
    if (length >= kFileNameSize) {
        MessageBox(dialog, kFileNameTooLongMessage, nullptr, MB_ICONERROR);
        return false;
    }
    CopyText(fileName, Text(typed));
    return true;
}

enum class ListedAs { Nothing, Directory, File };

// "[name]" is a directory only where the list shows it as one; a file of
// that very name is what the list shows otherwise. A directory is walked
// into as a double click does; with both listed, the brackets mean the
// directory, as they do in the list.
ListedAs TakeListedEntry(HWND dialog, std::string_view typed)
{
    if (typed.size() < 2 || typed.front() != '[' || typed.back() != ']') return ListedAs::Nothing;
    if (const int row = FindListedEntry(dialog, id::FileList, typed, true); row >= 0) {
        SendDlgItemMessage(dialog, id::FileList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        if (DlgDirSelect(dialog, listPath, id::FileList) && AppendText(listPath, Text(fileSpec))) {
            CopyText(fileName, Text(listPath));
            ListTypedPattern(dialog);
            return ListedAs::Directory;
        }
    }
    return FindListedEntry(dialog, id::FileList, typed, false) >= 0 ? ListedAs::File : ListedAs::Nothing;
}

// Takes the typed text into fileName; true when it names a file to open,
// false when it was a pattern or a directory (now listed) or a name refused
// with a message.
bool TakeTypedName(HWND dialog)
{
    if (!TakeEditText(dialog)) return false;
    const std::string_view typed = Text(fileName);
    switch (TakeListedEntry(dialog, typed)) {
    case ListedAs::Directory: return false;
    case ListedAs::File: return true;  // the name as listed: no ".DAT" added
    case ListedAs::Nothing: break;
    }
    // A name with * or ? is a pattern, unless a file of that very name is
    // there (Linux allows both in names): then that file is opened.
    if (typed.find_first_of("*?") != std::string_view::npos && !IsExistingFile(Text(fileName))) {
        ListTypedPattern(dialog);
        return false;
    }
    if (typed.empty()) {
        MessageBox(dialog, kNoFileNameMessage, nullptr, MB_ICONERROR);
        return false;
    }
    // Any "." counts, even one in a directory's name.
    if (typed.find('.') == std::string_view::npos && !AppendText(fileName, kDefaultExtension)) {
        fileName[typed.size()] = '\0';
        MessageBox(dialog, kFileNameTooLongMessage, nullptr, MB_ICONERROR);
        return false;
    }
    return true;
}

// A double click in the list: as the Open button.
int16_t OpenTypedName(HWND dialog)
{
    if (TakeTypedName(dialog)) EndDialog(dialog, 1);
    return 1;
}

// A click on an entry shows it in the edit control; a directory's with the
// pattern behind it, so that Open walks into it.
int16_t ShowSelectedEntry(HWND dialog)
{
    if (DlgDirSelect(dialog, listPath, id::FileList)) AppendText(listPath, Text(fileSpec));
    ShowInEdit(dialog, Text(listPath));
    return 1;
}

int16_t ListNotification(HWND dialog, uint16_t code)
{
    if (code == LBN_SELCHANGE) return ShowSelectedEntry(dialog);
    if (code == LBN_DBLCLK) return OpenTypedName(dialog);
    return 1;
}

}  // namespace

void SplitPath(std::span<char> directoryOut, std::span<char> patternOut, std::string_view text)
{
    const size_t slash = text.rfind('/');
    if (slash == std::string_view::npos) {
        CopyText(patternOut, text);
        CopyText(directoryOut, "");
        return;
    }
    // The pattern first: directoryOut may be the buffer text lies in.
    CopyText(patternOut, text.substr(slash + 1));
    CopyText(directoryOut, text.substr(0, slash + 1));
}

void RefreshFileList(HWND dialog)
{
    CopyText(listPath, Text(dirPrefix));
    AppendText(listPath, Text(fileSpec));
    DlgDirList(dialog, listPath, id::FileList, id::Directory, kListAttributes);
    // Linux has no drives: the pattern is always listed once more in the
    // directory that is now current, which shows it there when the prefix
    // named no directory that exists.
    CopyText(listPath, Text(fileSpec));
    DlgDirList(dialog, listPath, id::FileList, id::Directory, kListAttributes);
    // A step up has been made: the prefix would go up again from there. A
    // prefix relative to the old directory has done its work the same way:
    // kept, the next listing would walk on from the directory it moved to.
    const std::string_view prefix = Text(dirPrefix);
    if (prefix.find("..") != std::string_view::npos || (!prefix.empty() && prefix.front() != '/'))
        CopyText(dirPrefix, "");
    SetDlgItemText(dialog, id::FileName, fileSpec.data());
}

int16_t OPENDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CopyText(fileSpec, kDefaultPattern);
        RefreshFileList(dialog);
        ShowInEdit(dialog, Text(fileSpec));
        SetFocus(GetDlgItem(dialog, id::FileName));
        return 0;  // the focus is set
    case WM_COMMAND:
        if (wParam == id::FileList) return ListNotification(dialog, HIWORD(lParam));
        break;
    default: break;
    }
    return AnswerDialogButtons(dialog, message, wParam, {id::Open, id::Cancel}, [dialog] {
               return TakeTypedName(dialog);
           }).value_or(0);
}
