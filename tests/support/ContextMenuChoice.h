#pragma once
// A right click at a point of a shown window, as the window system delivers it (with its
// context menu event), then a click on the item of that name in the menu it pops up. The menu
// is looked for while the click is being handled too: a list's menu runs its own event loop
// inside the press. The item counts as chosen once it is triggered. A menu that never pops up,
// or that stays open after the click, would keep its event loop (and the test) running: after
// a deadline every open menu is closed and the test fails naming the item it waited for.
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
    // Far above the time a menu takes to open and take a click on a busy machine.
    constexpr int kDeadlineMs = 30000;
    ASSERT_TRUE(waitUntil([&] { return shell->isVisible() && shell->windowHandle(); }, 5000));
    bool chosen = false, refused = false, clicked = false, gaveUp = false;
    QObject triggers;  // holds the item's connection for this call only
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
        QObject::connect(item, &QAction::triggered, &triggers, [&] { chosen = true; });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        clicked = true;
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (chosen || refused) return;
        gaveUp = true;
        poll.stop();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) menu->close();
    });
    poll.start(5);
    deadline.start(kDeadlineMs);
    // The pointer rests on the screen, so the release comes where the press came even when
    // the window system moves the window meanwhile (it may place a window it has just shown a
    // moment later, on a busy machine while the menu opens).
    QWindow* handle = shell->windowHandle();
    const QPoint pointer = handle->mapToGlobal(at);
    QTest::mousePress(handle, Qt::RightButton, {}, at);
    QTest::mouseRelease(handle, Qt::RightButton, {}, handle->mapFromGlobal(pointer));
    ASSERT_TRUE(waitUntil([&] { return chosen || refused || gaveUp; }, kDeadlineMs + 5000))
        << "the deadline never came while waiting for " << name;
    ASSERT_FALSE(gaveUp) << (clicked ? "the click on " : "no menu popped up to choose ") << name
                         << (clicked ? " did not trigger it" : "") << " within "
                         << kDeadlineMs / 1000 << " s; the open menus were closed";
    ASSERT_TRUE(chosen) << name << " is not in the menu, shown and enabled";
}
