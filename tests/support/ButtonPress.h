#pragma once
// A click of the left button at the middle of a control, as Qt delivers it there, once the
// control takes presses: a disabled control hears none, and the program enables a control a
// moment after what makes it of use (Play once rows have come into the playlist), as the
// operator presses it once it is lit.
#include <QTest>
#include <QWidget>

#include "support/WaitUntil.h"

inline void pressOnceEnabled(QWidget* control) {
    (void)waitUntil([control] { return control->isEnabled(); }, 30000);
    QTest::mousePress(control, Qt::LeftButton, {}, control->rect().center());
    QTest::mouseRelease(control, Qt::LeftButton, {}, control->rect().center());
}
