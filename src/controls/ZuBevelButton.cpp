#include "controls/ZuBevelButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/CatchAll.h"

ZuBevelButton::ZuBevelButton(QWidget* parent) : ZuBevelButton(QString(), parent) {}

ZuBevelButton::ZuBevelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // The switch has no failure handling of its own: a failure is reported as unhandled.
    connect(this, &QPushButton::clicked, this,
            [this] { catchAll("App.UnhandledException", [this] { pressed(); }); });
}

void ZuBevelButton::setPushStyle(int style) {
    pushStyle_ = style;
    if (style == 1) setCheckable(true);
}

void ZuBevelButton::setValue(bool v) {
    mvalue_ = v;
    // Only a push-on/push-off button holds a state to show.
    if (isCheckable()) setChecked(v);
}

// The press flips the value first, so Action sees the new one; the shown state follows the
// value even where the button's own toggling disagreed with it.
void ZuBevelButton::pressed() {
    setValue(!mvalue_);
    emit Action();
}

void ZuBevelButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (isCheckable() && isChecked()) {
        QPalette& colours = option.palette;
        colours.setColor(QPalette::Button, colours.color(QPalette::Highlight));
        colours.setColor(QPalette::ButtonText, colours.color(QPalette::HighlightedText));
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}
