#pragma once
// The store of the pop-up menus' templates: a menu bar that is never installed, holding the
// File, Edit, Track and Sort menus. A list, deck or pane that pops up a menu takes a copy of
// the template by name (Clone), shows or hides the copy's items for the place clicked, and
// runs a chosen item by its name, as a menu command, through menuchoice (MenuChoice.h). The
// templates themselves are never changed, so every copy starts from the stored visibility
// (the three insert-break and requests items hidden). Texts are looked up once, when the
// store is built. Main thread.
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class Contextual1 final {
  public:
    // The store, built on first use.
    static Contextual1& instance();
    ~Contextual1();

    // The stored top-level menu "FileMenu", "EditMenu", "TrackMenu" or "SortLib"; null for
    // any other name.
    QMenu* Child(const QString& name) const;
    // Appends copies of the template's items (names, texts, shortcuts, visibility and
    // separators) to `menu`; false when there is no such template.
    bool copyInto(const QString& templateName, QMenu& menu) const;
    // A new menu owned by `parent` holding a copy of the template; menuchoice::popup shows it
    // and deletes it once it has closed.
    QMenu* Clone(const QString& templateName, QWidget* parent) const;

    // The item of that name in `menu`, or null.
    static QAction* item(const QMenu& menu, const QString& name);
    // Shows or hides each named item of `menu`.
    static void setVisible(const QMenu& menu, std::initializer_list<const char*> names, bool on);
    // Shows or hides every item of `menu`.
    static void setAllVisible(const QMenu& menu, bool on);

  private:
    Contextual1();
    void FileMenu();
    void EditMenu();
    void TrackMenu();
    void SortLib();

    std::unique_ptr<QMenuBar> bar_;
};
