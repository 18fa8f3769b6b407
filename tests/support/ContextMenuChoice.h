#pragma once
// A right click at a point of a shown window, as the window system delivers it (with its
// context menu event), then a click on the item of that name in the menu it pops up; or the
// same after any other press that pops up a menu. The menu is looked for while the press is
// being handled too: a list's menu runs its own event loop inside the press. The item is
// found by its name, or by its text where it has none, and counts as chosen once it is
// triggered. A menu that never pops up, or that stays open after the click, would keep its
// event loop (and the test) running: after a deadline every open menu is closed and the test
// fails naming the item it waited for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "support/WaitUntil.h"

// While the click on the item is being delivered to its menu (the menu's own handling of it).
inline bool& menuClickUnderway() {
    static bool underway = false;
    return underway;
}
// The menu the last item was chosen in, while it lives.
inline QPointer<QMenu>& menuChosenIn() {
    static QPointer<QMenu> menu;
    return menu;
}

inline void chooseFromMenuOpenedBy(const std::function<void()>& open, const char* name) {
    // Far above the time a menu takes to open and take a click on a busy machine.
    constexpr int kDeadlineMs = 30000;
    bool chosen = false, refused = false, clicked = false, gaveUp = false;
    QObject triggers;  // holds the item's connection for this call only
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        poll.stop();
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(name) ||
                (action->objectName().isEmpty() && action->text() == QLatin1String(name)))
                item = action;
        if (!item || !item->isVisible() || !item->isEnabled()) {
            refused = true;
            menu->close();
            return;
        }
        QObject::connect(item, &QAction::triggered, &triggers, [&] { chosen = true; });
        menuChosenIn() = menu;
        menuClickUnderway() = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        menuClickUnderway() = false;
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
    open();
    ASSERT_TRUE(waitUntil([&] { return chosen || refused || gaveUp; }, kDeadlineMs + 5000))
        << "the deadline never came while waiting for " << name;
    ASSERT_FALSE(gaveUp) << (clicked ? "the click on " : "no menu popped up to choose ") << name
                         << (clicked ? " did not trigger it" : "") << " within "
                         << kDeadlineMs / 1000 << " s; the open menus were closed";
    ASSERT_TRUE(chosen) << name << " is not in the menu, shown and enabled";
}

inline void chooseFromMenuAt(QWidget* shell, QPoint at, const char* name) {
    ASSERT_TRUE(waitUntil([&] { return shell->isVisible() && shell->windowHandle(); }, 30000));
    chooseFromMenuOpenedBy(
        [&] {
            // The pointer rests on the screen, so the release comes where the press came even
            // when the window system moves the window meanwhile (it may place a window it has
            // just shown a moment later, on a busy machine while the menu opens).
            QWindow* handle = shell->windowHandle();
            const QPoint pointer = handle->mapToGlobal(at);
            QTest::mousePress(handle, Qt::RightButton, {}, at);
            QTest::mouseRelease(handle, Qt::RightButton, {}, handle->mapFromGlobal(pointer));
        },
        name);
}

// A left click on the middle of a shown widget that pops up a menu (a list's caption), as the
// window system delivers it to the widget's window, then the item of that name chosen.
inline void chooseFromMenuClickedOn(QWidget* widget, const char* name) {
    chooseFromMenuOpenedBy(
        [widget] {
            QWidget* shell = widget->window();
            const QPoint at = widget->mapTo(shell, widget->rect().center());
            QTest::mousePress(shell->windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(shell->windowHandle(), Qt::LeftButton, {}, at);
        },
        name);
}
