/*
 * Paints a control's Base and Button palette roles and stores the exact value in a widget
 * property. Colour reads that property back, and reports clWindow until one is set.
 */
#include "platform/colour.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace plat {

namespace {
constexpr const char* kProperty = "kwColour";
}

void SetColour(TControl& c, unsigned rgb) {
    QWidget* w = c.Widget();
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(rgb));
    p.setColor(QPalette::Button, QColor::fromRgb(rgb));
    w->setPalette(p);
    w->setProperty(kProperty, rgb);
}

unsigned Colour(const TControl& c) {
    const QVariant v = c.Widget()->property(kProperty);
    return v.isValid() ? v.toUInt() : clWindow;
}

}  // namespace plat
