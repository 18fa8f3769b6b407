#pragma once
// The localized texts of the video window.
#include <QString>

namespace TR {

// "Video": the video window's title, alone or before ": " and the track title.
QString TRVideo();
// "Exit Full Screen": the application menu's full-screen item while the main window is full
// screen.
QString TRExitFullScreen();
// "Press ‘Esc’ to exit full screen video." (typographic single quotes around Esc).
QString TRPress_Esc_ToExitFullScreenVideo();

}  // namespace TR
