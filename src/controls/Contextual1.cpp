/*
 * Builds the template menus once and hands out copies of them. Each builder method adds a
 * top-level menu to the private bar and fills it from a table of rows, giving every menu and item
 * an object name. Those names tie the parts together: Child finds a template by one, copyInto
 * carries them to the copy, and item and setVisible find the copied items by them. Renaming a row
 * therefore breaks callers that ask for the old name, without any compile error.
 */
#include "controls/Contextual1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/TR.h"

namespace {

// A row takes its text from the accessor when there is one; the fixed text, the separator mark
// included, counts only when the accessor is null. A null shortcut leaves the item without one.
struct TemplateItem {
    const char* name;
    TR::Accessor text;     // null: the fixed text below
    const char* fixed;     // "-" makes a separator
    const char* shortcut;  // in the platform's own form
    bool visible;
};

// The menu's action carries the name too, because Child searches the bar's actions and compares
// their names, not those of the menus.
QMenu* addTopLevel(QMenuBar& bar, const char* name, const QString& text) {
    QMenu* menu = bar.addMenu(text);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void addItems(QMenu& menu, std::initializer_list<TemplateItem> items) {
    for (const TemplateItem& row : items) {
        QAction* action = nullptr;
        if (row.text == nullptr && QByteArray(row.fixed) == "-") {
            action = menu.addSeparator();
        } else {
            action = menu.addAction(row.text ? row.text(QString()) : QString::fromUtf8(row.fixed));
            if (row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        }
        // Separators are named as well, so a caller can hide one together with the items it sets
        // apart.
        action->setObjectName(QString::fromLatin1(row.name));
        action->setVisible(row.visible);
    }
}

}  // namespace

Contextual1& Contextual1::instance() {
    // Not stored until it is whole: a failed build is tried again at the next use.
    static std::unique_ptr<Contextual1> store;
    if (!store) store.reset(new Contextual1);
    return *store;
}

// The bar has no parent widget, so the unique_ptr alone owns it, and the menus go with it.
Contextual1::Contextual1() : bar_(std::make_unique<QMenuBar>()) {
    bar_->setObjectName(QStringLiteral("Contextual1"));
    FileMenu();
    EditMenu();
    TrackMenu();
    SortLib();
}

// Defined here because destroying the unique_ptr needs the complete QMenuBar, which the header
// only declares.
Contextual1::~Contextual1() = default;

void Contextual1::FileMenu() {
    QMenu* menu = addTopLevel(*bar_, "FileMenu", QStringLiteral("&File"));
    addItems(*menu, {{"FileQuit", nullptr, "&Quit", nullptr, true}});
    // The item was added just above under this name, so the lookup cannot give null. The role lets
    // macOS move Quit to the application menu, and copyInto passes it on.
    item(*menu, QStringLiteral("FileQuit"))->setMenuRole(QAction::QuitRole);
}

void Contextual1::EditMenu() {
    QMenu* menu = addTopLevel(*bar_, "EditMenu", QStringLiteral("&Edit"));
    // The two separators have different names, so that each can be found on its own.
    addItems(*menu, {
                        {"EditUndo", nullptr, "&Undo", "Ctrl+Z", true},
                        {"UntitledMenu1", nullptr, "-", nullptr, true},
                        {"EditCut", nullptr, "Cu&t", "Ctrl+X", true},
                        {"EditCopy", nullptr, "&Copy", "Ctrl+C", true},
                        {"EditPaste", nullptr, "&Paste", "Ctrl+V", true},
                        {"EditClear", nullptr, "&Delete", nullptr, true},
                        {"UntitledMenu0", nullptr, "-", nullptr, true},
                        {"EditSelectAll", nullptr, "Select &All", "Ctrl+A", true},
                    });
}

// The insert-break item and its separator start hidden as a pair; a caller that shows one should
// show both, or the menu has a stray line or an item without its divider.
void Contextual1::TrackMenu() {
    QMenu* menu = addTopLevel(*bar_, "TrackMenu", TR::TRTrack());
    addItems(*menu,
             {
                 {"TrackEdit", TR::TREdit, nullptr, nullptr, true},
                 {"TrackPreview", TR::TRPreview, nullptr, nullptr, true},
                 {"TrackNoteRequest", TR::TRNoteRequest, nullptr, nullptr, true},
                 {"TrackEditCategories", TR::TREditCategories, nullptr, nullptr, true},
                 {"TrackShowHistory", TR::TRShowHistory, nullptr, nullptr, true},
                 {"TrackShowFile", TR::TRShowFile, nullptr, nullptr, true},
                 {"TrackMenuSeparatorInsertBreak", nullptr, "-", nullptr, false},
                 {"TrackInsertBreak", TR::TRInsertBreak, nullptr, nullptr, false},
                 {"TrackMenuSeparator", nullptr, "-", nullptr, true},
                 {"TrackRemovefromPlaylist", TR::TRRemoveFromPlaylist, nullptr, nullptr, true},
                 // The one item whose text is not localized.
                 {"TrackRemovefromRequests", nullptr, "Remove from Requests", nullptr, false},
                 {"TrackRemovefromLibrary", TR::TRRemoveFromLibrary_ell, nullptr, nullptr, true},
             });
}

// Item texts are localized here, while the menu's own title is fixed.
void Contextual1::SortLib() {
    QMenu* menu = addTopLevel(*bar_, "SortLib", QStringLiteral("Sort"));
    addItems(*menu, {
                        {"SortLibTitle", TR::TRTitle, nullptr, nullptr, true},
                        {"SortLibArtist", TR::TRArtist, nullptr, nullptr, true},
                        {"SortLibAlbum", TR::TRAlbum, nullptr, nullptr, true},
                        {"SortLibBPM", TR::TRBPM, nullptr, nullptr, true},
                        {"SortLibPlayCount", TR::TRPlayCount, nullptr, nullptr, true},
                        {"SortLibTime", TR::TRTime, nullptr, nullptr, true},
                        {"SortLibYear", TR::TRYear, nullptr, nullptr, true},
                        {"SortLibDateAdded", TR::TRDateAdded, nullptr, nullptr, true},
                        {"SortLibFolders", TR::TRFolders, nullptr, nullptr, true},
                    });
}

QMenu* Contextual1::Child(const QString& name) const {
    for (QAction* top : bar_->actions())
        if (top->objectName() == name) return top->menu();
    return nullptr;
}

// Items are appended after whatever the menu already holds, and an unknown template leaves it
// untouched. Only the properties set below are carried over: connections made to a stored action
// do not reach its copy, which is known by its object name.
bool Contextual1::copyInto(const QString& templateName, QMenu& menu) const {
    const QMenu* stored = Child(templateName);
    if (!stored) return false;
    for (const QAction* source : stored->actions()) {
        QAction* copy =
            source->isSeparator() ? menu.addSeparator() : menu.addAction(source->text());
        copy->setObjectName(source->objectName());
        copy->setShortcut(source->shortcut());
        copy->setMenuRole(source->menuRole());
        copy->setVisible(source->isVisible());
    }
    return true;
}

QMenu* Contextual1::Clone(const QString& templateName, QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->setObjectName(templateName);
    if (!copyInto(templateName, *menu)) {
        // Deleted at once, since the parent would otherwise keep an empty menu for as long as it
        // lives.
        delete menu;
        return nullptr;
    }
    return menu;
}

// The first match wins, so names should be unique within a menu.
QAction* Contextual1::item(const QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions())
        if (action->objectName() == name) return action;
    return nullptr;
}

// Names the menu does not hold are skipped, so one list can serve menus with different items.
void Contextual1::setVisible(const QMenu& menu, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (QAction* action = item(menu, QString::fromLatin1(name))) action->setVisible(on);
}

// Separators and items hidden in the template are included. Hiding everything and then showing
// TrackShowFile by name leaves just that item.
void Contextual1::setAllVisible(const QMenu& menu, bool on) {
    for (QAction* action : menu.actions()) action->setVisible(on);
}
