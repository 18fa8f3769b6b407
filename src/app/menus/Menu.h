#pragma once
// The program's one menu bar: six menus (File, Edit, Playlist, Playback, Video, Help) of
// named items, built once from the menus' tables. The same menus and item objects appear in
// the bar of every window that attaches them, so a change made through the name index shows
// in all of them. A chosen item (from a menu or by its shortcut, which works whichever window
// is in front) goes by its name to the handlers of MenuCommands; before a menu opens and
// before a shortcut is matched the enabling pass runs. An item chosen in a menu runs once the
// menu has finished with the click (menuchoice), a shortcut at once.
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "app/menus/MenuCommands.h"
#include "app/menus/MenuItemRow.h"
#include "app/menus/MenuNameIndex.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

class Menu final : public QObject {
  public:
    // The shared menu bar, built on the first call; a build that fails leaves none, so the
    // next call builds again.
    static Menu& instance();
    // Whether the shared menu bar has been built.
    static bool exists();

    // A menu bar of its own (tests); the program uses the shared one.
    Menu();
    ~Menu() override;

    // Gives the window a menu bar showing the six menus; returns that bar.
    QMenuBar* attachTo(QMainWindow* window);
    // A menu bar showing the six menus, for a window that places it itself (a dialog's
    // layout); owned by `parent`.
    QMenuBar* newBar(QWidget* parent);

    // The item of that exact name anywhere in the tree (submenus included), or null.
    QAction* item(const QString& name) const { return index_.item(name); }
    // The menu of a title or submenu item, or null.
    QMenu* menu(const QString& name) const;
    // The six menus in the bar's order.
    const std::vector<QMenu*>& titles() const { return titles_; }
    const MenuNameIndex& index() const { return index_; }
    MenuCommands& commands() { return commands_; }

    // Sets an item's check mark (items show a mark only once one has been set).
    void setChecked(const QString& name, bool checked);
    // A new menu showing the items of a submenu (the same item objects, so a choice there is
    // a choice of the item); owned by `parent`. Opening it runs the enabling pass.
    QMenu* copyOf(const QString& name, QWidget* parent);

    // The enabling pass: automatic enabling by the handlers known, the focused text field's
    // Edit items, then the front window's and the application's routines; submenu items are
    // enabled while any of their items is.
    void enableItems();
    // A choice of the item: the focused text field answers the Edit items, everything else
    // goes to the handlers. Nothing runs for a disabled or unknown item.
    void choose(const QString& name);

  private:
    // The builders, in the bar's order.
    void File();
    void UntitledMenu12();
    void PlaylistMenu();
    void Playback();
    void videomenu();
    void myHelpMenu();

    void build(std::span<const MenuItemRow> rows);
    void buildItem(const MenuItemRow& row);
    QMenu* parentMenu(const QString& path) const;
    void enableSubmenus();
    void triggered(QAction* action);
    // choose() with the handlers of `front` (the window in front when the item was chosen)
    // in place of the window in front now; null: the window in front now.
    void chooseFor(QWidget* front, const QString& name);
    bool eventFilter(QObject* watched, QEvent* event) override;

    MenuNameIndex index_;
    MenuCommands commands_;
    std::vector<QMenu*> titles_;
    std::vector<std::unique_ptr<QMenu>> ownedTitles_;
    QSet<QChar> titleKeys_;  // the titles' Alt letters taken so far
};
