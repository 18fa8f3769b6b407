#include "controls/ZuPushButtonV2.h"

#include <QMouseEvent>
#include <QPalette>

#include "core/CatchAll.h"

ZuPushButtonV2::ZuPushButtonV2(QWidget* parent) : QPushButton(parent) {
    // Return presses only the default button; no button is pressed by another key.
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QPushButton::clicked, this,
            [this] { catchAll("ZuPushButtonV2.Action", [this] { clicked_(); }); });
    SkinColor::AddColorReceiver(this);
}

ZuPushButtonV2::~ZuPushButtonV2() { SkinColor::RemoveColorReceiver(this); }

void ZuPushButtonV2::setDefault(bool on) {
    defaultBool_ = on;
    QPushButton::setDefault(on);
    SetCaption(text());
}

void ZuPushButtonV2::SetCaption(const QString& caption) {
    setText(caption);
    applyColours();
}

void ZuPushButtonV2::setValue(bool on) {
    myValue_ = on;
    // The platform button shows the on state by staying down.
    setCheckable(on || mToggles_);
    setChecked(on);
}

void ZuPushButtonV2::PerformAction() { applyColours(); }

void ZuPushButtonV2::applyColours() {
    QPalette colours = palette();
    const QColor fore = SkinColor::toQColor(SkinColor::GlobalForeColor());
    const QColor back = SkinColor::toQColor(SkinColor::GlobalBackColor());
    colours.setColor(QPalette::Button, back);
    colours.setColor(QPalette::ButtonText, mDarkMode_ && !defaultBool_
                                               ? SkinColor::toQColor(SkinColor::ListBarColorLow())
                                               : fore);
    colours.setColor(QPalette::Highlight, SkinColor::toQColor(SkinColor::GlobalBarColor()));
    setPalette(colours);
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
