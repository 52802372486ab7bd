#include "platform/user/clipboard.h"

#include "platform/user/clipboard_contents.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <memory>

namespace {

struct ClipboardState {
    bool open = false;
    HWND openedBy;
    // What this opening places, from EmptyClipboard until CloseClipboard.
    std::unique_ptr<user::ClipboardContents> placing;
    // What the program last offered; null once the desktop's clipboard has
    // let go of it (another copy, another program).
    QPointer<user::ClipboardContents> offered;
};

ClipboardState& State()
{
    static ClipboardState state;
    return state;
}

QClipboard* DesktopClipboard() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }

// The contents the program's clipboard calls answer from: those being
// placed, else the ones offered while the desktop still shows them.
const user::ClipboardContents* CurrentContents()
{
    ClipboardState& state = State();
    if (state.placing) return state.placing.get();
    const QClipboard* clipboard = DesktopClipboard();
    if (!clipboard || !state.offered) return nullptr;
    return clipboard->mimeData() == state.offered.data() ? state.offered.data() : nullptr;
}

}  // namespace

bool OpenClipboard(HWND window)
{
    ClipboardState& state = State();
    if (!DesktopClipboard()) return false;
    if (state.open && state.openedBy != window) return false;
    state.open = true;
    state.openedBy = window;
    return true;
}

bool EmptyClipboard()
{
    ClipboardState& state = State();
    QClipboard* clipboard = DesktopClipboard();
    if (!state.open || !clipboard) return false;
    // Frees what the program offered before (Qt deletes it) and takes the
    // clipboard from any other program that held it.
    clipboard->clear();
    state.placing = std::make_unique<user::ClipboardContents>();
    return true;
}

bool SetClipboardData(uint16_t format, HBITMAP bitmap)
{
    ClipboardState& state = State();
    return state.open && state.placing && format == CF_BITMAP && state.placing->placeBitmap(bitmap);
}

bool SetClipboardData(uint16_t format, HGLOBAL metafilePicture)
{
    ClipboardState& state = State();
    return state.open && state.placing && format == CF_METAFILEPICT &&
           state.placing->placeMetafilePicture(metafilePicture);
}

bool CloseClipboard()
{
    ClipboardState& state = State();
    if (!state.open) return false;
    state.open = false;
    state.openedBy = HWND{};
    if (std::unique_ptr<user::ClipboardContents> placed = std::move(state.placing)) {
        QClipboard* clipboard = DesktopClipboard();
        if (clipboard && !placed->holdsNothing()) {
            state.offered = placed.get();
            // The desktop's clipboard owns it from here on.
            clipboard->setMimeData(placed.release());
        }
    }
    return true;
}

uint16_t GetClipboardData(uint16_t format)
{
    const user::ClipboardContents* contents = CurrentContents();
    if (!contents) return 0;
    if (format == CF_BITMAP) return contents->bitmap().value;
    if (format == CF_METAFILEPICT) return contents->metafilePictureBlock();
    return 0;
}

bool IsClipboardFormatAvailable(uint16_t format) { return GetClipboardData(format) != 0; }

namespace user {

void ResetClipboard()
{
    ClipboardState& state = State();
    state.open = false;
    state.openedBy = HWND{};
    state.placing.reset();
    QClipboard* clipboard = DesktopClipboard();
    if (clipboard && CurrentContents()) clipboard->clear();
    state.offered = nullptr;
}

}  // namespace user
