#pragma once
// A notice's text shown whole and long enough to be read. The notices that close by
// themselves (the shared alert in both its forms, the start-up's own prompts, the events
// repair's question) carry texts of every length: a file's path, the settings not kept, an
// error's line. A window of a set size cut such a text at its lower edge, and one sized by the
// toolkit to its text grew past the screen, its end and its buttons out of sight. Main thread.
#include <QString>

class QLabel;
class QMessageBox;
class QScrollArea;
class QWidget;

namespace noticefit {

// The pace a notice's text is read at, in characters a second: about 145 words a minute, a
// careful reading of a text that names files, folders and settings, with the moment it takes
// to see that a notice has come.
inline constexpr double kReadingPace = 12.0;
// No notice stays up longer than this for its text's sake: the end of the program waits for
// the notice of its quit that long at most.
inline constexpr int kLongestReadingSeconds = 120;

// The seconds a notice that closes by itself stays up: its own time, or the time its text
// takes to read at `pace` when that is longer (up to kLongestReadingSeconds).
int shownSeconds(const QString& text, int ownSeconds, double pace = kReadingPace);

// The window fitted to its `text` label, which wraps its lines: where no layout places the
// label, the window grows (at its width) to show the text whole, and the controls of the
// window below the text's top edge move down with it; up to the height the screen the window
// stands on leaves for it. A text that needs more room than that is shown in a scroll area of
// the room there is, its scroll bar shown. The scroll area, or null when the text fits.
QScrollArea* fitText(QWidget& window, QLabel& text);

// The same for a message box, which the toolkit sizes to its texts as it shows, whatever the
// screen's height: once it is shown, the taller of its two texts scrolls where the box would
// stand taller than the screen. The box's property kFitted holds true once it has been.
void fitWhenShown(QMessageBox& box);
inline constexpr char kFitted[] = "noticeFitted";

}  // namespace noticefit
