/*
 * Turns media-key codes and Qt keys into calls on a MediaKeyTarget. codeOfQtKey gives a Qt key its
 * code, and receivedMediaKeyEvent acts on a code; nothing is stored between events.
 */
#include "devices/MediaKeys.h"

#include <Qt>

namespace mediakeys {
namespace {

// playstart_click stops a started playlist, so it is called only when none runs; otherwise the key
// pauses or resumes the current deck.
void playPause(MediaKeyTarget& t) {
    if (t.playlistStarted())
        t.PlayPauseBreak();
    else
        t.playstart_click();
}

}  // namespace

void receivedMediaKeyEvent(MediaKeyTarget& t, int code, int keyState) {
    if (keyState != 1) return;
    switch (code) {
        case SoundUp:
            t.VolUp();
            break;
        case SoundDown:
            t.VolDown();
            break;
        case Previous:
            t.pl_rew_click();
            break;
        case Eject:
            // Eject segues like Next, but only while the program is frontmost; elsewhere the key
            // does nothing here.
            if (t.appIsFrontmost()) t.segway_click();
            break;
        case Play:
            playPause(t);
            break;
        case Next:
            t.segway_click();
            break;
        case Fast:
            t.fastforward_click();
            break;
        case Rewind:
            t.rewind_click();
            break;
        default:
            break;
    }
}

std::optional<int> codeOfQtKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_VolumeUp:
            return SoundUp;
        case Qt::Key_VolumeDown:
            return SoundDown;
        case Qt::Key_Eject:
            return Eject;
        // Play, Pause and the toggle share one code, so a Pause key also starts a stopped
        // playlist.
        case Qt::Key_MediaPlay:
        case Qt::Key_MediaPause:
        case Qt::Key_MediaTogglePlayPause:
            return Play;
        case Qt::Key_MediaNext:
            return Next;
        case Qt::Key_MediaPrevious:
            return Previous;
        case Qt::Key_AudioForward:
            return Fast;
        case Qt::Key_AudioRewind:
            return Rewind;
        default:
            return std::nullopt;
    }
}

}  // namespace mediakeys
