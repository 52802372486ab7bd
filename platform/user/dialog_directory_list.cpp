/*
 * Fills a list box from the process's current directory and reads the selection back. DlgDirList
 * splits the path into directory and pattern, enters the directory, and only then lists ".", so
 * the order of those steps matters. Directory rows carry their plain name under kDirectoryRole;
 * DlgDirSelect and FindListedEntry go by that mark and not by the brackets shown. The "name/" that
 * DlgDirSelect gives can be passed back to DlgDirList to enter that directory.
 */
#include "platform/user/dialog_directory_list.h"

#include "platform/user/dialog.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/window_records.h"

#include <QLabel>
#include <QListWidget>

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The directory on one line: a long one loses its middle to "...", so both
// its root and the folder listed show. Its text stays the whole path.
void ShowDirectory(HWND dialog, uint16_t staticId, const std::string& path)
{
    // Sets the full path first, which also drops the old kWholeTextProperty and renames the
    // controls this label names while it holds the whole text. The shortened text and the new
    // property must follow, or this call would wipe them.
    SetDlgItemText(dialog, staticId, path.c_str());
    const user::WindowRecord* record = user::FindWindowRecord(GetDlgItem(dialog, staticId));
    auto* label = record ? qobject_cast<QLabel*>(record->control) : nullptr;
    if (!label) return;
    const QString whole = QString::fromLocal8Bit(path.c_str());
    label->setWordWrap(false);
    label->setToolTip(whole);
    label->setText(label->fontMetrics().elidedText(whole, Qt::ElideMiddle, label->width()));
    label->setProperty(user::kWholeTextProperty, whole);
}

struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> directories;
};

bool IsWildcardPattern(std::string_view text) { return text.find_first_of("*?[") != std::string_view::npos; }

bool LessWithoutCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts keep bytes above 127 from reaching tolower as negative values, which is
        // undefined.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

Listing ListCurrentDirectory(const std::string& pattern, uint16_t attributes)
{
    Listing listing;
    std::error_code error;
    // With the error argument, a directory that cannot be opened gives an empty listing instead of
    // an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            // The pattern is not applied to directories: "*.DAT" still lists all subdirectories
            // that are not hidden. A link to a directory counts as one, since is_directory follows
            // links.
            if (attributes & DDL_DIRECTORY) listing.directories.push_back(name);
        } else if (entry.is_regular_file(kindError) &&
                   fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) {
            listing.files.push_back(name);
        }
    }
    std::sort(listing.files.begin(), listing.files.end(), LessWithoutCase);
    std::sort(listing.directories.begin(), listing.directories.end(), LessWithoutCase);
    return listing;
}

void CopyBounded(std::span<char> buffer, std::string_view text)
{
    if (buffer.empty()) return;
    const size_t length = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), length);
    buffer[length] = '\0';
}

QListWidget* ListBox(HWND dialog, uint16_t listBoxId)
{
    const user::WindowRecord* record = user::FindWindowRecord(GetDlgItem(dialog, listBoxId));
    return record ? qobject_cast<QListWidget*>(record->control) : nullptr;
}

// Directory entries are marked, so that a file whose name has brackets is
// not taken for one.
constexpr int kDirectoryRole = Qt::UserRole + 1;

void AddDirectoryEntry(HWND dialog, uint16_t listBoxId, const std::string& name)
{
    // The row number returned by LB_ADDSTRING is used to find the new item and mark it, so the
    // mark lands on the right row wherever the list box put it.
    const auto index = SendDlgItemMessage(dialog, listBoxId, LB_ADDSTRING, 0, ("[" + name + "]").c_str());
    if (QListWidget* list = ListBox(dialog, listBoxId); list && list->item(static_cast<int>(index)))
        list->item(static_cast<int>(index))->setData(kDirectoryRole, QString::fromLocal8Bit(name.c_str()));
}

void FillListBox(HWND dialog, uint16_t listBoxId, const Listing& listing, uint16_t attributes,
                 const fs::path& current)
{
    SendDlgItemMessage(dialog, listBoxId, LB_RESETCONTENT, 0, 0);
    for (const std::string& file : listing.files) SendDlgItemMessage(dialog, listBoxId, LB_ADDSTRING, 0, file.c_str());
    if (!(attributes & DDL_DIRECTORY)) return;
    // The root has no parent to go up to, so it gets no "..".
    if (current != current.root_path()) AddDirectoryEntry(dialog, listBoxId, "..");
    for (const std::string& directory : listing.directories) AddDirectoryEntry(dialog, listBoxId, directory);
}

}  // namespace

int16_t DlgDirList(HWND dialog, std::span<char> pathSpec, uint16_t listBoxId, uint16_t staticId, uint16_t attributes)
{
    // strnlen stops at the end of the span, so a buffer without a NUL is not read past.
    const std::string spec(pathSpec.data(), strnlen(pathSpec.data(), pathSpec.size()));
    const size_t slash = spec.rfind('/');
    std::string directory = slash == std::string::npos ? std::string() : spec.substr(0, slash + 1);
    std::string pattern = slash == std::string::npos ? spec : spec.substr(slash + 1);
    std::error_code error;
    // A last part without wildcards may itself be a directory: "data/sub" then enters "data/sub"
    // and lists "*". If it is not one, it stays the pattern and matches a file of that name.
    if (pattern.empty()) {
        pattern = "*";
    } else if (!IsWildcardPattern(pattern) && fs::is_directory(directory + pattern, error)) {
        directory += pattern;
        pattern = "*";
    }
    if (!directory.empty()) {
        // This changes the directory for the whole process, so relative paths used afterwards
        // start from here. It comes before any control or pathSpec is touched, so a failure leaves
        // them as they were.
        fs::current_path(directory, error);
        if (error) return 0;
    }
    const fs::path current = fs::current_path(error);
    if (error) return 0;

    FillListBox(dialog, listBoxId, ListCurrentDirectory(pattern, attributes), attributes, current);
    if (staticId) ShowDirectory(dialog, staticId, current.string());
    CopyBounded(pathSpec, pattern);
    return 1;
}

bool DlgDirSelect(HWND dialog, std::span<char> buffer, uint16_t listBoxId)
{
    // Emptied first, so the early return below leaves no old text behind.
    CopyBounded(buffer, "");
    const QListWidget* list = ListBox(dialog, listBoxId);
    const auto selection = SendDlgItemMessage(dialog, listBoxId, LB_GETCURSEL, 0, 0);
    if (!list || selection == LB_ERR) return false;
    const QListWidgetItem* item = list->item(static_cast<int>(selection));
    const QVariant directory = item->data(kDirectoryRole);
    if (directory.isValid()) {
        // The marked name has no brackets: a row showing "[src]" gives "src/".
        CopyBounded(buffer, (directory.toString() + "/").toLocal8Bit().toStdString());
        return true;
    }
    CopyBounded(buffer, item->text().toLocal8Bit().toStdString());
    return false;
}

int FindListedEntry(HWND dialog, uint16_t listBoxId, std::string_view text, bool directory)
{
    const QListWidget* list = ListBox(dialog, listBoxId);
    if (!list) return -1;
    const QString wanted = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        // Both the mark and the shown text must agree, so a directory is looked up with its
        // brackets, as "[src]".
        if (item->data(kDirectoryRole).isValid() == directory && item->text() == wanted) return row;
    }
    return -1;
}
