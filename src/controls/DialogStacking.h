#pragma once
// Where a dialog stands among the program's windows. The preferences (and the palettes) are
// kept above the other windows; a dialog made the child of an ordinary window would open
// beneath them, out of sight, while it holds the program. Main thread only.
#include <QObject>

class QWidget;

namespace dialogstacking {

// True when the window is kept above the ordinary windows, as its platform window now is
// (the level follows the program's activation).
bool keptOnTop(const QWidget* window);

// True when `question`, an open question (a modal window), holds `window` from its input and
// `window` is no question itself: such a window never stands above the question, which would
// cover the buttons that answer it.
bool heldBy(const QWidget* window, const QWidget* question);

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
// so that it never lies beneath it, and keeps the keys meanwhile: the main window then shows
// without taking them.
void showNotice(QWidget* notice);

// A window shown (or about to show) while the program's main window (NoticeOwner) is still
// to show or still to be made: once that shows, the window, if still on the screen, is made
// its own and raised above it where it stands (taken down and shown again only where the
// window system learns whose a window is as it maps it), leaving the keys where they are (with
// the notices, which take them). Nothing while the main window is shown.
void aboveOwnerOnceShown(QWidget* window);

// The rule for every window the program shows, while it lives (the program holds one): a
// window that opens while one of the program's windows is kept above the others, and that is
// not kept above them itself nor belongs to one that is, is made the kept window's own as it
// maps, so that it opens in front of it rather than beneath it. A window it so gave an owner
// that shows again once no window is kept above is its own window again.
// Whether the window's owner is the kept window the rule made it the own of as it mapped
// last, rather than one its opener gave it.
bool ownerGivenByTheShowRule(const QWidget* window);

class ShowRule final : public QObject {
  public:
    ShowRule();
    ~ShowRule() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dialogstacking
