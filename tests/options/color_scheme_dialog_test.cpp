// The colour scheme dialog: the list of every loaded scheme, its preview,
// and choosing by OK or by a double click.

#include "options/color_scheme_dialog.h"
#include "document/color_schemes.h"
#include "platform/gdi/gdi.h"
#include "platform/user/window.h"
#include "resources/dialog_ids.h"
#include "tests/options/dialog_test_support.h"

#include <cstring>

namespace {

namespace cs = color_scheme_id;
using dialog_id::Cancel;
using dialog_id::Ok;

// Packs red, green and blue into bytes 0, 1 and 2 so that each scheme and entry has its own colour
// and a preview of the wrong scheme cannot match. Entry 1 of scheme 3 has red 3, green 60 and blue
// 198, or 0xC63C03. The scheme must stay below 13, since 13 * 20 = 260 would spill into the blue
// byte.
COLORREF SchemeColor(int scheme, int entry)
{
    return static_cast<COLORREF>((entry * 3) | ((scheme * 20) << 8) | ((200 - entry * 2) << 16));
}

// Fills the global table directly, so these tests need no settings file. The count must fit
// SchemeTable.
void LoadSchemes(int count)
{
    schemeCount = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) {
        ColorScheme& scheme = SchemeTable[static_cast<size_t>(i)];
        const std::string name = i == 0 ? "1. &Visigoth" : i == 1 ? "Salt && Pepper" : "Scheme " + std::to_string(i);
        std::strncpy(scheme.name, name.c_str(), sizeof scheme.name - 1);
        for (int k = 0; k < kSchemeColorCount; ++k) scheme.colors[k] = SchemeColor(i, k);
    }
}

// The preview of scheme s as its rectangles: the framed chart, the plot
// area without outline, and four bars of the series colours 3 to 6.
QImage ExpectedPreview(QSize size, int s)
{
    // Each Rectangle covers what is under it, so the frame comes first, the plot second and the
    // bars last. Right and bottom edges are exclusive: the bar from 235 to 261 ends where the next
    // one begins, and the last is 27 wide instead of 26 to reach the plot's edge at 340.
    return DrawnLikeDialog(size, [s](HDC dc) {
        const COLORREF* c = SchemeTable[static_cast<size_t>(s)].colors;
        auto box = [dc](HPEN pen, COLORREF fill, RECT r) {
            const HBRUSH brush = CreateSolidBrush(fill);
            SelectObject(dc, pen);
            SelectObject(dc, brush);
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
            // A brush still selected into a device context cannot be deleted, so a stock brush
            // takes its place first.
            SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
            DeleteObject(brush);
        };
        const HPEN black = HPEN(GetStockObject(BLACK_PEN));
        box(black, c[0], {225, 170, 350, 296});
        box(HPEN(GetStockObject(NULL_PEN)), c[1], {235, 180, 340, 286});
        box(black, c[3], {235, 200, 261, 286});
        box(black, c[4], {261, 220, 287, 286});
        box(black, c[5], {287, 190, 313, 286});
        box(black, c[6], {313, 195, 340, 286});
    });
}

class ColorSchemeDialog : public DialogTest {
protected:
    int16_t RunSchemes(const std::function<void(HWND)>& script)
    {
        return Run(cs::kTemplate, COLORSCHEMEDLG, script);
    }
};

TEST_F(ColorSchemeDialog, ListsEverySchemeWithoutAmpersandsAndPreviewsTheCurrentOne)
{
    LoadSchemes(10);
    currentScheme = 3;
    RunSchemes([](HWND dialog) {
        const std::vector<std::string> rows = Rows(dialog, cs::SchemeList);
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows[0], "1. Visigoth");
        EXPECT_EQ(rows[1], "Salt & Pepper") << "two '&' in a row show as one";
        EXPECT_EQ(rows[9], "Scheme 9");
        EXPECT_EQ(SelectedRow(dialog, cs::SchemeList), 3);
        const QImage drawn = Drawn(dialog);
        EXPECT_EQ(drawn, ExpectedPreview(drawn.size(), 3));
        Click(dialog, Cancel);
    });
}

TEST_F(ColorSchemeDialog, ClickingANameRepaintsOnlyThePreviewAndOkChoosesIt)
{
    LoadSchemes(12);
    currentScheme = 0;
    EXPECT_EQ(RunSchemes([](HWND dialog) {
                  // Clears any pending paint, so that the update rectangle read below comes from
                  // the click alone.
                  Pump();
                  // Pumping here would paint the dialog and empty the update region before it is
                  // read.
                  ClickRow(dialog, cs::SchemeList, 9, /*pump=*/false);
                  RECT waiting;
                  // A failed ASSERT leaves only this lambda; Run then finds the dialog open,
                  // reports it and ends it.
                  ASSERT_TRUE(GetUpdateRect(dialog, &waiting, false));
                  EXPECT_EQ(waiting, kSchemePreviewRect);
                  Pump();
                  const QImage drawn = Drawn(dialog);
                  EXPECT_EQ(drawn, ExpectedPreview(drawn.size(), 9));
                  Click(dialog, Ok);
              }),
              1);
    EXPECT_EQ(currentScheme, 9);
}

TEST_F(ColorSchemeDialog, DoubleClickChoosesAndCloses)
{
    LoadSchemes(10);
    EXPECT_EQ(RunSchemes([](HWND dialog) {
                  // The double click must end the dialog by itself with the same result as OK, so
                  // the script clicks no button.
                  DoubleClickRow(dialog, cs::SchemeList, 6);
                  EXPECT_FALSE(Open(dialog));
              }),
              1);
    EXPECT_EQ(currentScheme, 6);
}

TEST_F(ColorSchemeDialog, CancelAndCloseKeepTheSchemeInUse)
{
    LoadSchemes(10);
    currentScheme = 2;
    // Both ways out must give 0 and drop the clicked row, so the second run starts from scheme 2
    // again.
    EXPECT_EQ(RunSchemes([](HWND dialog) {
                  ClickRow(dialog, cs::SchemeList, 7);
                  Click(dialog, Cancel);
              }),
              0);
    EXPECT_EQ(RunSchemes([](HWND dialog) {
                  ClickRow(dialog, cs::SchemeList, 5);
                  CloseBox(dialog);
              }),
              0);
    EXPECT_EQ(currentScheme, 2);
}

TEST_F(ColorSchemeDialog, WithNoSchemeLoadedDrawsNothingAndOkKeepsTheScheme)
{
    schemeCount = 0;
    currentScheme = 0;
    EXPECT_EQ(RunSchemes([](HWND dialog) {
                  EXPECT_TRUE(Rows(dialog, cs::SchemeList).empty());
                  const QImage drawn = Drawn(dialog);
                  EXPECT_EQ(drawn, DrawnLikeDialog(drawn.size(), [](HDC) {})) << "no preview";
                  // With no row to select, OK must still return 1 but leave currentScheme at 0
                  // instead of storing a no-selection value.
                  Click(dialog, Ok);
              }),
              1);
    EXPECT_EQ(currentScheme, 0);
}

}  // namespace
