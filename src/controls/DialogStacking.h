#pragma once
// Where a dialog stands among the program's windows. The preferences (and the palettes) are
// kept above the other windows; a dialog made the child of an ordinary window would open
// beneath them, out of sight, while it holds the program. Main thread only.
class QWidget;

namespace dialogstacking {

// True when the window is kept above the ordinary windows, as its platform window now is
// (the level follows the program's activation).
bool keptOnTop(const QWidget* window);

// The dialog, not yet shown, is made `opener`'s own: the window manager stacks it above its
// opener, and it is kept above the others as its opener is. Null, hidden, the dialog itself
// or a window that stands above the dialog is no opener: the dialog is then ordinary.
void stayAbove(QWidget* dialog, QWidget* opener);

// A question that holds the whole program (an application-modal alert), not yet shown:
// above the window it was asked from and, when one of the program's windows is kept above
// the others, above that one too.
void aboveEveryWindow(QWidget* dialog);

// A notice of the program (a window of its own, not yet shown) opens at once and takes the
// keys, above the window it belongs to, the program's main window (NoticeOwner), when that is
// shown; one shown before it (while the program starts) is put above it as soon as it shows,
// so that it never lies beneath it.
void showNotice(QWidget* notice);

}  // namespace dialogstacking
