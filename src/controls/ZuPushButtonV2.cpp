#include "controls/ZuPushButtonV2.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>

#include "controls/SkinColor.h"
#include "core/CatchAll.h"

ZuPushButtonV2::ZuPushButtonV2(QWidget* parent) : QPushButton(parent) {
    // Return presses only the default button; no button is pressed by another key.
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::clicked, this,
            [this] { catchAll("ZuPushButtonV2.Action", [this] { clicked_(); }); });
}

ZuPushButtonV2::~ZuPushButtonV2() = default;

void ZuPushButtonV2::setDefault(bool on) {
    defaultBool_ = on;
    QPushButton::setDefault(on);
    SetCaption(text());
}

// Only the default button answers a key (Return, as the dialog gives it): a button carries
// no shortcut, so that no key typed in the window ("#" in a list) presses it. Cleared after
// the text, whose "&" would give it its letter.
void ZuPushButtonV2::SetCaption(const QString& caption) {
    setText(caption);
    setShortcut(QKeySequence());
    applyTitleLook();
}

void ZuPushButtonV2::setValue(bool on) {
    myValue_ = on;
    // The platform button shows the on state by staying down.
    setCheckable(on || mToggles_);
    setChecked(on);
}

// The button never registers for theme changes: its title is the system's, or set anew by
// the next SetCaption.
void ZuPushButtonV2::PerformAction() {}

// A non-default button on a dark panel has its title in the theme's low bar colour, in the
// system font at the button's size; any other title is the plain caption the system draws.
void ZuPushButtonV2::applyTitleLook() {
    if (mDarkMode_ && !defaultBool_) {
        QPalette colours = palette();
        colours.setColor(QPalette::ButtonText, SkinColor::toQColor(SkinColor::ListBarColorLow()));
        setPalette(colours);
        QFont system = QApplication::font(this);
        system.setPointSizeF(font().pointSizeF());
        setFont(system);
        return;
    }
    setPalette(QApplication::palette(this));
}

void ZuPushButtonV2::clicked_() {
    if (mToggles_)
        setValue(!myValue_);
    else if (isCheckable())
        setChecked(myValue_);
    emit MouseUp(width() / 2, height() / 2);
    emit Action();
}

void ZuPushButtonV2::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    catchAll("ZuPushButtonV2.MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
    QPushButton::mousePressEvent(event);
}
