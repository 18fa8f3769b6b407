#pragma once
// The Video menu's check marks as the player host and the video window read and set them:
// those of the video modes (App::video, whose methods and the opening's restore set them),
// and any other item's own mark in the menu bar. Without an application object no item of
// the Video menu is checked. Main thread.
#include <QString>
#include <cstdint>

namespace formvideomenu {

// The check mark of the menu item of that name.
bool checked(const QString& itemName);
// Checks the open-mode item of the mode (1 always on, 2 always off, 3 with a video track)
// and unchecks the two others.
void checkWindowMode(std::int64_t vidshow);
// The text of the menu item of that name; empty while there is no menu bar or no such item.
QString text(const QString& itemName);
// Enables the menu item of that name.
void enable(const QString& itemName);

}  // namespace formvideomenu
