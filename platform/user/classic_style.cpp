#include "platform/user/classic_style.h"

#include "platform/user/window_styles.h"

#include <QApplication>
#include <qdrawutil.h>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace user {
namespace {

class ClassicStyle final : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) {
            DrawDottedRectangle(*painter, option->rect);
            return;
        }
        if (element == PE_PanelMenu) {
            // A popup is a raised panel in the face colour, as the bar.
            painter->fillRect(option->rect, option->palette.window());
            qDrawShadePanel(painter, option->rect, option->palette, false, 1);
            return;
        }
        if (element == PE_FrameGroupBox) {
            DrawEtchedFrame(*painter, option->rect, option->palette);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelButtonCommand) {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button && (button->features & QStyleOptionButton::DefaultButton)) {
                // The default button's heavier frame, as Return presses it.
                painter->save();
                painter->setPen(QPen(Qt::black, 1));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
            }
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && !(option->state & State_Sunken)) {
            // A title chosen by keyboard (F10, Alt) shows as one that is open.
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem highlighted(*item);
                highlighted.state |= State_Sunken;
                QProxyStyle::drawControl(element, &highlighted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Buttons show their text only, as the dialogs' own do.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        // A lone Alt makes the menu bar active (menu_bar_keys.cpp).
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (icon) {
        case SP_DialogOkButton:
        case SP_DialogCancelButton:
        case SP_DialogYesButton:
        case SP_DialogNoButton: return {};
        default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    QPalette standardPalette() const override { return ClassicPalette(); }

private:
    // A group's frame is a line cut into the face, with nothing filled in.
    static void DrawEtchedFrame(QPainter& painter, const QRect& area, const QPalette& palette)
    {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawRect(area.adjusted(0, 0, -2, -2));
        painter.restore();
    }

    static void DrawDottedRectangle(QPainter& painter, const QRect& area)
    {
        painter.save();
        QPen dotted(Qt::black, 1, Qt::CustomDashLine);
        dotted.setDashPattern({1, 1});
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.restore();
    }
};

}  // namespace

void UseClassicLook()
{
    static const bool installed = [] {
        QApplication::setStyle(new ClassicStyle);
        // For every widget class: the desktop's theme gives some classes
        // palettes of their own, which this replaces.
        QApplication::setPalette(ClassicPalette());
        return true;
    }();
    (void)installed;
}

}  // namespace user
