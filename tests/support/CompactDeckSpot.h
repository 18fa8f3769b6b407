#pragma once
// The compact deck shown in the main window (the mixer hidden, its move ended), and a bare
// spot of its plate in the window's coordinates, where no control lies over it: there a
// click reaches the compact deck itself.
#include <gtest/gtest.h>

#include <QPoint>

#include "controls/AnimationKit.h"
#include "controls/ZuButton.h"
#include "mainwindow/compactdeck/cControllerMini.h"
#include "mainwindow/form1.h"
#include "support/WaitUntil.h"

inline void compactDeckSpot(form1& window, QPoint& spot) {
    cControllerMini* mini = window.DeckMini();
    QWidget* shell = window.window();
    if (window.mixerButt()->value()) window.mixer_click();
    // The deck rides in the top strip, which moves too as the mixer goes: both moves ended.
    ASSERT_TRUE(waitUntil(
        [&] {
            return !AnimationKit::runningMove(mini) &&
                   !AnimationKit::runningMove(mini->parentWidget()) && mini->isVisible() &&
                   shell->rect().contains(QRect(mini->mapTo(shell, QPoint(0, 0)), mini->size()));
        },
        30000))
        << "the compact deck stands at " << mini->mapTo(shell, QPoint(0, 0)).y();
    for (int y = 2; y < mini->height(); y += 4)
        for (int x = 2; x < mini->width(); x += 2)
            if (shell->childAt(mini->mapTo(shell, QPoint(x, y))) == mini) {
                spot = mini->mapTo(shell, QPoint(x, y));
                return;
            }
    FAIL() << "the compact deck has no bare spot";
}
