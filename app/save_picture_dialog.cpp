#include "app/save_picture_dialog.h"

#include "app/picture_format.h"
#include "app/picture_saving.h"
#include "app/window_globals.h"
#include "data/open_data_file.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_buttons.h"
#include "platform/user/dialog_controls.h"
#include "platform/user/dialog_directory_list.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/resource_loading.h"
#include "resources/dialog_ids.h"

#include <array>
#include <cctype>
#include <optional>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
namespace id = save_picture_id;

constexpr size_t kPathBufferSize = 4096;  // a Linux path, NUL included

// What the next run of the dialog offers: the last saved picture's folder
// ("" the current directory) and format.
struct Remembered {
    std::string folder;
    PictureFormat format = PictureFormat::Png;
};
Remembered remembered;

// The run of the dialog in progress.
struct Session {
    RECT client{};
    PictureFormat format = PictureFormat::Png;
};
Session session;

std::string Pattern(PictureFormat format) { return "*." + std::string(PictureExtension(format)); }

std::string ItemText(HWND dialog, uint16_t controlId)
{
    std::array<char, kPathBufferSize> text{};
    GetDlgItemText(dialog, controlId, text);
    return text.data();
}

void ShowName(HWND dialog, const std::string& name)
{
    SetDlgItemText(dialog, id::FileName, name.c_str());
    SendDlgItemMessage(dialog, id::FileName, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// The data file's name with the format's extension, else "chart".
std::string SuggestedName(PictureFormat format)
{
    const fs::path data(LoadedDataFile());
    const std::string stem = data.stem().empty() ? "chart" : data.stem().string();
    return stem + "." + std::string(PictureExtension(format));
}

// Lists folder ("" the current one) with the pictures of the session's
// format; it becomes the current directory. False when it cannot be entered.
bool ListFolder(HWND dialog, const std::string& folder)
{
    std::string spec = folder;
    if (!spec.empty() && spec.back() != '/') spec += '/';
    spec += Pattern(session.format);
    if (spec.size() >= kPathBufferSize) return false;
    std::array<char, kPathBufferSize> buffer{};
    spec.copy(buffer.data(), spec.size());
    return DlgDirList(dialog, buffer, id::FileList, id::Folder, DDL_DIRECTORY) != 0;
}

void SelectFormatItem(HWND dialog, PictureFormat format)
{
    for (size_t i = 0; i < kPictureFormats.size(); ++i)
        if (kPictureFormats[i] == format) SendDlgItemMessage(dialog, id::FormatList, LB_SETCURSEL, i, 0);
}

// The name with the format's extension in place of a picture extension, or
// added when the last component has none.
std::string WithExtension(const std::string& name, PictureFormat format)
{
    const size_t slash = name.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.rfind('.');
    const std::string extension(PictureExtension(format));
    if (dot != std::string::npos && dot >= start && PictureFormatOfFileName(name)) return name.substr(0, dot + 1) + extension;
    if (name.size() == start) return name;  // a folder: nothing to name yet
    return name + "." + extension;
}

void Initialize(HWND dialog)
{
    for (PictureFormat format : kPictureFormats) {
        std::string item(PictureExtension(format));
        for (char& c : item) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        item += " (" + Pattern(format) + ")";
        SendDlgItemMessage(dialog, id::FormatList, LB_ADDSTRING, 0, item.c_str());
    }
    session.format = remembered.format;
    SelectFormatItem(dialog, session.format);
    // A remembered folder that has gone since: the current directory.
    if (remembered.folder.empty() || !ListFolder(dialog, remembered.folder)) ListFolder(dialog, "");
    ShowName(dialog, SuggestedName(session.format));
    SetFocus(GetDlgItem(dialog, id::FileName));
}

int16_t FormatChosen(HWND dialog)
{
    const LRESULT index = SendDlgItemMessage(dialog, id::FormatList, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= kPictureFormats.size()) return 1;
    session.format = kPictureFormats[static_cast<size_t>(index)];
    const std::string typed = ItemText(dialog, id::FileName);
    ListFolder(dialog, "");
    ShowName(dialog, typed.empty() ? SuggestedName(session.format) : WithExtension(typed, session.format));
    return 1;
}

int16_t EntrySelected(HWND dialog)
{
    std::array<char, kPathBufferSize> entry{};
    DlgDirSelect(dialog, entry, id::FileList);
    if (entry[0] != '\0') ShowName(dialog, entry.data());
    return 1;
}

bool ConfirmReplace(HWND dialog, const fs::path& path)
{
    const std::string question = path.filename().string() + " already exists.\nDo you want to replace it?";
    return MessageBox(dialog, question.c_str(), "Replace Picture", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Writes the picture; false (the user told why) when it was not written.
bool WritePicture(HWND dialog, PictureFormat format, const fs::path& path)
{
    SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    const std::string error = SaveChartPicture(format, session.client, path.string());
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
    if (error.empty()) return true;
    MessageBox(dialog, ("The picture cannot be saved:\n" + error).c_str(), nullptr, MB_ICONERROR);
    return false;
}

// Saves what the dialog shows; false (the dialog stays) when nothing was
// saved: a folder walked into, or a refusal told to the user.
bool SavePicture(HWND dialog)
{
    const std::string typed = ItemText(dialog, id::FileName);
    if (typed.empty()) {
        MessageBox(dialog, "No filename specified.", nullptr, MB_ICONERROR);
        return false;
    }
    std::error_code error;
    if (typed.back() == '/' || fs::is_directory(typed, error)) {
        if (ListFolder(dialog, typed))
            ShowName(dialog, SuggestedName(session.format));
        else
            MessageBox(dialog, (typed + ": this folder cannot be opened.").c_str(), nullptr, MB_ICONERROR);
        return false;
    }
    const std::optional<PictureFormat> typedFormat = PictureFormatOfFileName(typed);
    const PictureFormat format = typedFormat.value_or(session.format);
    const fs::path path = fs::absolute(typedFormat ? typed : typed + "." + std::string(PictureExtension(format)), error);
    if (error) {
        MessageBox(dialog, ("The picture cannot be saved:\n" + typed + ": " + error.message()).c_str(), nullptr,
                   MB_ICONERROR);
        return false;
    }
    if (fs::is_regular_file(path, error) && !ConfirmReplace(dialog, path)) return false;
    if (!WritePicture(dialog, format, path)) return false;
    remembered = {path.parent_path().string(), format};
    return true;
}

int16_t ListNotification(HWND dialog, uint16_t code)
{
    if (code == LBN_SELCHANGE) return EntrySelected(dialog);
    if (code == LBN_DBLCLK && SavePicture(dialog)) EndDialog(dialog, 1);
    return 1;
}

// The current directory as it was before the dialog listed its folders.
class CurrentDirectoryKept {
public:
    CurrentDirectoryKept() : directory_(fs::current_path(error_)) {}
    ~CurrentDirectoryKept()
    {
        if (!error_) fs::current_path(directory_, error_);
    }
    CurrentDirectoryKept(const CurrentDirectoryKept&) = delete;
    CurrentDirectoryKept& operator=(const CurrentDirectoryKept&) = delete;

private:
    std::error_code error_;
    fs::path directory_;
};

}  // namespace

int16_t SAVEPICTUREDLG(HWND dialog, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: Initialize(dialog); return 0;  // the focus is set
    case WM_COMMAND:
        if (wParam == id::FileList) return ListNotification(dialog, HIWORD(lParam));
        if (wParam == id::FormatList) return HIWORD(lParam) == LBN_SELCHANGE ? FormatChosen(dialog) : 1;
        break;
    default: break;
    }
    return AnswerDialogButtons(dialog, message, wParam, {id::Save, id::Cancel}, [dialog] {
               return SavePicture(dialog);
           }).value_or(0);
}

bool RunSavePictureDialog(HWND window, const RECT& client)
{
    const CurrentDirectoryKept kept;
    session = Session{client, remembered.format};
    const DLGPROC instance = MakeProcInstance(SAVEPICTUREDLG, appInstance);
    const int16_t result = DialogBox(appInstance, id::kTemplate, window, instance);
    FreeProcInstance(instance);
    return result > 0;
}
