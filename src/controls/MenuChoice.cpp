/*
 * Parks a chosen command in one of two places until the menu has finished. A triggered item looks
 * for an exec() menu that holds it: if found, the command joins that menu's Shown record and runs
 * when exec() resumes, otherwise it is posted to its owner's event queue. Both routes end in
 * start(), which tells the watcher before running the command.
 */
#include "controls/MenuChoice.h"

#include <QAction>
#include <QMetaObject>
#include <QPointer>
#include <vector>

#include "core/CatchAll.h"

namespace menuchoice {
namespace {

struct Pending {
    QPointer<QObject> owner;
    QString item;
    Command command;
};

// A menu shown by exec(), and the commands chosen in it, which run once it has closed.
struct Shown {
    QPointer<QMenu> menu;
    std::vector<Pending> chosen;
};

std::vector<Shown*>& shownMenus() {
    static std::vector<Shown*> shown;
    return shown;
}

StartWatcher& startWatcher() {
    static StartWatcher watcher;
    return watcher;
}

int& choosingDepth() {
    static int depth = 0;
    return depth;
}

QString nameOf(const QAction& item) {
    return item.objectName().isEmpty() ? item.text() : item.objectName();
}

void start(const Pending& pending, bool queued) {
    // Checked again for each command, since one run just before may have deleted the owner.
    if (!pending.owner) return;
    if (startWatcher()) startWatcher()(pending.item, queued);
    catchAll("MenuChoice.command", pending.command);
}

void queue(Pending pending) {
    // Read before the lambda moves `pending`, as the order in which the call's arguments are
    // evaluated is not fixed.
    QObject* owner = pending.owner;
    if (!owner) return;
    QMetaObject::invokeMethod(
        owner, [pending = std::move(pending)] { start(pending, true); }, Qt::QueuedConnection);
}

// The innermost menu of exec() that holds `item`, or null.
Shown* shownHolding(const QAction* item) {
    std::vector<Shown*>& shown = shownMenus();
    // The newest menu is searched first. actions() lists a menu's direct items, so a submenu's
    // item is not found and its command is queued.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->menu && (*it)->menu->actions().contains(const_cast<QAction*>(item))) return *it;
    return nullptr;
}

}  // namespace

void onChosen(QAction* item, QObject* owner, Command command) {
    const QPointer<QObject> ownerAlive(owner);
    QObject::connect(item, &QAction::triggered, owner, [item, ownerAlive, command] {
        // The name is copied now, because the item may be gone when the command runs.
        Pending pending{ownerAlive, nameOf(*item), command};
        if (Shown* shown = shownHolding(item))
            shown->chosen.push_back(std::move(pending));
        else
            queue(std::move(pending));
    });
}

void later(QObject* owner, const QString& item, Command command) {
    queue(Pending{owner, item, std::move(command)});
}

QAction* exec(QMenu& menu, QPoint globalAt) {
    Shown shown{&menu, {}};
    std::vector<Shown*>& all = shownMenus();
    all.push_back(&shown);
    QAction* chosen = menu.exec(globalAt);
    // Closed: what is triggered from here on is no choice of this menu.
    std::erase(all, &shown);
    if (shown.chosen.empty() && chosen && startWatcher()) startWatcher()(nameOf(*chosen), false);
    // `shown` has left the list, so a command that triggers another item cannot grow this vector
    // during the loop.
    for (const Pending& pending : shown.chosen) start(pending, false);
    return chosen;
}

void popup(QMenu* menu, QPoint globalAt) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalAt);
}

bool choosing() { return choosingDepth() > 0; }

void setStartWatcherForTesting(StartWatcher watcher) { startWatcher() = std::move(watcher); }

// Counts a ChoiceMenu's handling of an event, however it ends.
class ChoosingNow {
  public:
    // A count, not a flag: handling nested in another goes 1, 2, 1, and choosing() stays true
    // until the outer one ends.
    ChoosingNow() { ++choosingDepth(); }
    ~ChoosingNow() { --choosingDepth(); }
    ChoosingNow(const ChoosingNow&) = delete;
    ChoosingNow& operator=(const ChoosingNow&) = delete;
};

}  // namespace menuchoice

void ChoiceMenu::mouseReleaseEvent(QMouseEvent* event) {
    // Must span the base call, inside which QMenu triggers the chosen item.
    const menuchoice::ChoosingNow choosing;
    QMenu::mouseReleaseEvent(event);
}

void ChoiceMenu::keyPressEvent(QKeyEvent* event) {
    const menuchoice::ChoosingNow choosing;
    QMenu::keyPressEvent(event);
}
