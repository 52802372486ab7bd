/*
 * Maps the cursor, icon and bitmap names the program uses to fixed handles, or to new bitmaps read
 * from the Qt resources. Icon and cursor handles are constants that own nothing; they become Qt
 * objects when IconForHandle or CursorShapeForHandle is asked for one. The cursor shown is a
 * single shared value that SetCursor keeps in step with Qt's override cursor.
 */
#include "platform/user/resource_loading.h"

#include "platform/gdi/qt_bridge.h"
#include "platform/user/window_records.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <cctype>
#include <string_view>

// The pictures and help pages compiled into the program.
static void RegisterProgramResources() { Q_INIT_RESOURCE(resources); }

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The pictures in the program's Qt resources, by resource name.
constexpr HICON kChartIcon(1);
constexpr HCURSOR kArrowCursor(1);
constexpr HCURSOR kWaitCursor(2);

HCURSOR& ShownCursor()
{
    static HCURSOR shown = kArrowCursor;
    return shown;
}

}  // namespace

namespace user {

void EnsureProgramResources()
{
    // The static's initializer runs the registration on the first call and not again.
    static const bool registered = (RegisterProgramResources(), true);
    (void)registered;
}

QIcon IconForHandle(HICON icon)
{
    EnsureProgramResources();
    QIcon picture;
    if (icon == kChartIcon) {
        picture.addFile(":/vantrel/chart_icon.png", QSize(32, 32));
    }
    return picture;
}

Qt::CursorShape CursorShapeForHandle(HCURSOR cursor)
{
    // Handle 0 and unknown handles give the arrow.
    return cursor == kWaitCursor ? Qt::WaitCursor : Qt::ArrowCursor;
}

}  // namespace user

HCURSOR LoadCursor(HINSTANCE instance, int cursorId)
{
    if (instance) return HCURSOR{};
    if (cursorId == IDC_ARROW) return kArrowCursor;
    if (cursorId == IDC_WAIT) return kWaitCursor;
    return HCURSOR{};
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = ShownCursor();
    // Qt stacks override cursors. Without this return, setting the wait cursor twice would push
    // two, and the single restore above would leave one showing.
    if (cursor == previous) return previous;
    // The wait cursor covers every window while it is shown.
    if (previous == kWaitCursor) QGuiApplication::restoreOverrideCursor();
    if (cursor == kWaitCursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Handle 0 is stored as the arrow, so the next call reports the arrow as the previous cursor.
    ShownCursor() = cursor ? cursor : kArrowCursor;
    return previous;
}

HICON LoadIcon(HINSTANCE, const char* name)
{
    return name && SameName(name, "CHART_ICON") ? kChartIcon : HICON{};
}

HBITMAP LoadBitmap(HINSTANCE, const char* name)
{
    if (!name || !SameName(name, "BMP_TITLE")) return HBITMAP{};
    user::EnsureProgramResources();
    const QImage picture(":/vantrel/bmp_title.png");
    return picture.isNull() ? HBITMAP{} : CreateBitmapFromImage(picture);
}
