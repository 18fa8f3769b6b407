#pragma once
// Test helpers for windows that place the program's push buttons: which platform buttons a
// window still shows outside the themed container, and a real mouse click on the inner
// button a themed button shows.
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "controls/ZuPushButton.h"
#include "controls/ZuPushButtonV1.h"
#include "controls/ZuPushButtonV2.h"

namespace ThemedButtons {

// The object names (or captions) of the plain QPushButtons under `window` that are not the
// inner button of a ZuPushButton; empty when every button of the window is themed.
inline QStringList plainButtons(const QWidget& window) {
    QStringList plain;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (qobject_cast<ZuPushButton*>(button->parentWidget())) continue;
        plain << (button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    return plain;
}

// The themed button of `window` with the caption `caption`, or null.
inline ZuPushButton* byCaption(const QWidget& window, const QString& caption) {
    for (ZuPushButton* button : window.findChildren<ZuPushButton*>())
        if (button->Caption() == caption) return button;
    return nullptr;
}

// The inner button `button` shows (it opens first, as when its window is shown).
inline QWidget* shownInner(ZuPushButton& button) {
    button.open();
    return button.showsDrawn() ? static_cast<QWidget*>(button.b1())
                               : static_cast<QWidget*>(button.b2());
}

// A press and release at the centre of the shown inner button, as the operator clicks.
inline void click(ZuPushButton* button) {
    QWidget* inner = shownInner(*button);
    QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
}

}  // namespace ThemedButtons
