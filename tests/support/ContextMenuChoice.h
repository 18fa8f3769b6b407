#pragma once
// A right click at a point of a shown window, as the window system delivers it (with its
// context menu event), then a click on the item of that name in the menu it pops up. The menu
// is looked for while the click is being handled too: a list's menu runs its own event loop
// inside the press.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "support/WaitUntil.h"

inline void chooseFromMenuAt(QWidget* shell, QPoint at, const char* name) {
    ASSERT_TRUE(waitUntil([&] { return shell->isVisible() && shell->windowHandle(); }, 5000));
    bool chosen = false, refused = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        poll.stop();
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(name)) item = action;
        if (!item || !item->isVisible() || !item->isEnabled()) {
            refused = true;
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        chosen = true;
    });
    poll.start(5);
    // The pointer rests on the screen, so the release comes where the press came even when
    // the window system moves the window meanwhile (it may place a window it has just shown a
    // moment later, on a busy machine while the menu opens).
    QWindow* handle = shell->windowHandle();
    const QPoint pointer = handle->mapToGlobal(at);
    QTest::mousePress(handle, Qt::RightButton, {}, at);
    QTest::mouseRelease(handle, Qt::RightButton, {}, handle->mapFromGlobal(pointer));
    ASSERT_TRUE(waitUntil([&] { return chosen || refused; }, 5000)) << "no menu popped up";
    ASSERT_TRUE(chosen) << name << " is not in the menu, shown and enabled";
}
