#pragma once
// When a menu's item runs its command: once the menu has finished with the click or key that
// chose it, never inside the menu's own handling of it. A command may let events run (the wait
// sheet and its passes of the event loop, a modal window, an alert, the main loop's tick), and
// a pop-up menu is deleted once it closes: deleted from such a pass while its handling of the
// click is still under way, the toolkit would go on writing into it when the command returned.
//
// Every pop-up menu of the program goes through here. A menu shown by exec() below runs the
// command of the item chosen in it as soon as it has closed, before exec() returns, so that
// what its caller holds for the menu's time (the row it opened on) still holds for the
// command. Any other menu's item (a menu shown by popup(), an item triggered while no menu of
// exec() holds it) queues its command on the object that owns the command, a window or a
// control, never on the menu, which may be gone by then; the command is dropped if its owner
// has gone. The menu bar's items, whose shortcuts run at once, are put off the same way when
// they are chosen in a ChoiceMenu. Main thread only.
#include <QMenu>
#include <QPoint>
#include <QString>
#include <functional>

class QAction;
class QObject;

namespace menuchoice {

using Command = std::function<void()>;

// `command` runs as above each time `item` is triggered.
void onChosen(QAction* item, QObject* owner, Command command);
// Queues `command` on `owner`, to run once the event being handled (a menu's click) has
// returned; `item` names it to the watcher below.
void later(QObject* owner, const QString& item, Command command);
// Shows `menu` at `globalAt` and waits until it closes; the command of the item chosen runs
// then. The item chosen, or null. A caller that acts on the item itself does so after the
// menu has finished too.
QAction* exec(QMenu& menu, QPoint globalAt);
// Shows a menu made on the heap at `globalAt` and returns at once; the menu is deleted once
// it has closed.
void popup(QMenu* menu, QPoint globalAt);

// Whether a ChoiceMenu is handling the click or key that may choose one of its items now.
bool choosing();

// Tests: told as each command starts (and as exec() returns an item its caller acts on), with
// the item's name (its text when it has none) and whether the command was queued.
using StartWatcher = std::function<void(const QString& item, bool queued)>;
void setStartWatcherForTesting(StartWatcher watcher);

}  // namespace menuchoice

// A menu that tells (menuchoice::choosing) while it handles the click or key that may choose
// one of its items.
class ChoiceMenu : public QMenu {
  public:
    using QMenu::QMenu;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
