#include "app/menus/Menu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/menus/MenuTables.h"
#include "app/menus/ShortcutText.h"
#include "app/menus/TextFieldEdit.h"
#include "controls/MenuChoice.h"
#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "tools/ProductSite.h"

namespace {

std::unique_ptr<Menu>& sharedMenu() {
    static std::unique_ptr<Menu> menu;
    return menu;
}

QString textOf(const MenuItemRow& row) {
    return row.key ? row.key(QString()) : QString::fromUtf8(row.literal);
}

QAction::MenuRole roleOf(MenuItemKind kind) {
    switch (kind) {
        case MenuItemKind::Quit:
            return QAction::QuitRole;
        case MenuItemKind::Prefs:
            return QAction::PreferencesRole;
        case MenuItemKind::Apple:
            return QAction::ApplicationSpecificRole;
        default:
            return QAction::NoRole;
    }
}

// The direct child of `menu` that is a submenu of that name, or null.
QMenu* childMenu(const QMenu* menu, const QString& name) {
    for (QAction* action : menu->actions())
        if (action->objectName() == name)
            if (QMenu* sub = action->menu<QMenu*>()) return sub;
    return nullptr;
}

// The menu bar's titles open with Alt and a letter, as this desktop's menu bars do: the first
// letter of the title that no title before it took ("P&layback" after "&Playlist").
QString withMnemonic(const QString& text, QSet<QChar>& taken) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i].toLower();
        if (!c.isLetter() || taken.contains(c)) continue;
        taken.insert(c);
        return text.left(i) + QLatin1Char('&') + text.mid(i);
    }
    return text;
}

// Keys with one of these modifiers may be a menu shortcut: the enabling pass runs first.
bool mayBeShortcut(const QKeyEvent* key) {
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

Menu& Menu::instance() {
    std::unique_ptr<Menu>& menu = sharedMenu();
    if (!menu) {
        menu = std::make_unique<Menu>();
        // Its widgets go while the application still stands, not among the statics after it.
        qAddPostRoutine([] { sharedMenu().reset(); });
    }
    return *menu;
}

bool Menu::exists() { return sharedMenu() != nullptr; }

Menu::Menu() {
    File();
    UntitledMenu12();
    PlaylistMenu();
    Playback();
    videomenu();
    myHelpMenu();
    enableItems();  // nothing is registered yet: no item starts out enabled by default
    qApp->installEventFilter(this);
}

Menu::~Menu() {
    if (qApp) qApp->removeEventFilter(this);
}

void Menu::File() {
    build(menutables::titleRows().subspan(0, 1));
    build(menutables::fileMenuRows());
}

void Menu::UntitledMenu12() {
    build(menutables::titleRows().subspan(1, 1));
    build(menutables::editMenuRows());
}

void Menu::PlaylistMenu() {
    build(menutables::titleRows().subspan(2, 1));
    build(menutables::playlistMenuRows());
}

void Menu::Playback() {
    build(menutables::titleRows().subspan(3, 1));
    build(menutables::playbackMenuRows());
}

void Menu::videomenu() {
    build(menutables::titleRows().subspan(4, 1));
    build(menutables::videoMenuRows());
}

void Menu::myHelpMenu() {
    build(menutables::titleRows().subspan(5, 1));
    build(menutables::helpMenuRows());
    if (QAction* site = item(QStringLiteral("HelpVisitKelvara")))
        site->setText(productsite::host());
}

void Menu::build(std::span<const MenuItemRow> rows) {
    for (const MenuItemRow& row : rows) buildItem(row);
}

void Menu::buildItem(const MenuItemRow& row) {
    const QString name = QString::fromUtf8(row.name);
    const QString text = textOf(row);
    const bool isTitle = *row.parent == '\0';
    const bool isSubmenu = row.kind == MenuItemKind::Submenu;

    MenuIndexEntry entry;
    entry.autoEnabled = row.autoEnabled;
    entry.isTitle = isTitle;
    entry.isSubmenu = isSubmenu;

    QMenu* parent = isTitle ? nullptr : parentMenu(QString::fromUtf8(row.parent));
    QAction* action = nullptr;
    if (isTitle) {
        auto title = std::make_unique<ChoiceMenu>(withMnemonic(text, titleKeys_));
        title->setObjectName(name);
        action = title->menuAction();
        connect(title.get(), &QMenu::aboutToShow, this, [this] { enableItems(); });
        titles_.push_back(title.get());
        ownedTitles_.push_back(std::move(title));
    } else if (isSubmenu) {
        auto* sub = new ChoiceMenu(text, parent);
        sub->setObjectName(name);
        action = sub->menuAction();
    } else {
        action = new QAction(text, this);
        if (text == QLatin1String("-")) {
            // A line only: the toolkit would print a separator's text beside it.
            action->setSeparator(true);
            action->setText(QString());
        }
    }
    action->setObjectName(name);
    action->setMenuRole(roleOf(row.kind));
    action->setVisible(row.visible);
    if (row.shortcut) {
        action->setShortcut(shortcuttext::toKeySequence(QString::fromUtf8(row.shortcut)));
        // As with macOS's one menu bar: the shortcut works whichever
        // window is in front; the enabling pass decides whether it applies there.
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setAutoRepeat(false);
    }
    if (parent) {
        entry.parent = parent->menuAction();
        parent->addAction(action);
    }
    if (!isTitle && !isSubmenu && !action->isSeparator())
        connect(action, &QAction::triggered, this, [this, action](bool checked) {
            // Check marks belong to the handlers: undo the toggle the toolkit made.
            if (action->isCheckable()) action->setChecked(!checked);
            triggered(action);
        });
    entry.action = action;
    index_.add(name, entry);
}

QMenu* Menu::parentMenu(const QString& path) const {
    QMenu* menu = nullptr;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        if (!menu) {
            for (QMenu* title : titles_)
                if (title->objectName() == name) menu = title;
        } else {
            menu = childMenu(menu, name);
        }
        if (!menu) throw RuntimeException(QStringLiteral("No menu named ") + name);
    }
    return menu;
}

QMenu* Menu::menu(const QString& name) const {
    QAction* action = item(name);
    return action ? action->menu<QMenu*>() : nullptr;
}

QMenuBar* Menu::newBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    for (QMenu* title : titles_) bar->addMenu(title);
    return bar;
}

QMenuBar* Menu::attachTo(QMainWindow* window) {
    QMenuBar* bar = newBar(window);
    window->setMenuBar(bar);
    return bar;
}

void Menu::setChecked(const QString& name, bool checked) {
    QAction* action = item(name);
    if (!action) return;
    action->setCheckable(true);
    action->setChecked(checked);
}

QMenu* Menu::copyOf(const QString& name, QWidget* parent) {
    const QMenu* source = menu(name);
    if (!source) return nullptr;
    auto* copy = new ChoiceMenu(parent);
    copy->addActions(source->actions());
    connect(copy, &QMenu::aboutToShow, this, [this] { enableItems(); });
    return copy;
}

void Menu::enableItems() {
    catchAll("Menu.EnableMenuItems", [this] {
        for (const MenuIndexEntry& e : index_.entries())
            if (!e.isTitle)
                e.action->setEnabled(e.autoEnabled && commands_.hasHandler(e.action->objectName()));
        if (QWidget* field = textfieldedit::asTextField(QApplication::focusWidget()))
            for (const MenuIndexEntry& e : index_.entries())
                if (textfieldedit::isEditItem(e.action->objectName()) &&
                    textfieldedit::applies(field, e.action->objectName()))
                    e.action->setEnabled(true);
        commands_.runEnablingRoutines();
        enableSubmenus();
    });
}

// A submenu's own item answers no command: it is enabled while any of its items is, so
// those stay reachable. Deeper submenus come later in building order, so walk backwards.
void Menu::enableSubmenus() {
    const std::vector<MenuIndexEntry>& entries = index_.entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->isSubmenu || !it->autoEnabled || it->action->isEnabled()) continue;
        const QMenu* sub = it->action->menu<QMenu*>();
        for (const QAction* child : sub->actions())
            if (!child->isSeparator() && child->isVisible() && child->isEnabled()) {
                it->action->setEnabled(true);
                break;
            }
    }
}

// A shortcut's choice runs at once; a choice made in one of the menus runs once the menu has
// finished with the click or key, for the window in front when it was made.
void Menu::triggered(QAction* action) {
    const QString name = action->objectName();
    if (!menuchoice::choosing()) {
        catchAll("App.UnhandledException", [&] { choose(name); });
        return;
    }
    QWidget* front = commands_.frontWindow();
    // A menu in front (a platform may make the open menu the active window) stands for the
    // window it belongs to: the command must not wait on a menu deleted once it closes.
    if (front && front->windowType() == Qt::Popup)
        front = front->parentWidget() ? front->parentWidget()->window() : nullptr;
    const QPointer<QWidget> chosenFor(front);
    menuchoice::later(front ? static_cast<QObject*>(front) : this, name, [this, name, chosenFor] {
        catchAll("App.UnhandledException", [&] { chooseFor(chosenFor, name); });
    });
}

void Menu::choose(const QString& name) { chooseFor(nullptr, name); }

void Menu::chooseFor(QWidget* front, const QString& name) {
    const QAction* action = item(name);
    if (!action || !action->isEnabled()) return;
    if (textfieldedit::isEditItem(name))
        if (QWidget* field = textfieldedit::asTextField(QApplication::focusWidget())) {
            textfieldedit::perform(field, name);
            return;
        }
    if (front)
        commands_.dispatchFor(front, name);
    else
        commands_.dispatch(name);
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && mayBeShortcut(static_cast<QKeyEvent*>(event)))
        enableItems();
    return QObject::eventFilter(watched, event);
}
