/*
 * Makes the category editor and the rotation settings window on first use and serves them, with
 * parts of form1, to other code through four seams. Three seams point at this object; the fourth
 * points at a nested object that passes calls on to whatever was installed before and adds the
 * rotation list. The dialogs need the library data, so the entry points test hasZuData() before
 * they ask for a window. The host methods keep no copies: they read and write form1's own fields,
 * so a change made elsewhere in the main window is seen at once.
 */
#include "mainwindow/categories/FormCategories.h"

#include <QCheckBox>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "categories/CatBrowserControl.h"
#include "categories/CategorySettings.h"
#include "categories/cat1.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "platform/Seam.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/views/ViewsPage.h"

// The new object is owned by the window through the QObject parent, which is why the bare `new`
// needs no delete. A second call for the same window finds the first object and installs nothing
// again.
FormCategories& FormCategories::attach(form1& window) {
    FormCategories* found = of(window);
    return found ? *found : *new FormCategories(window);
}

// Searches direct children only, so an object attached to some window nested deeper is not taken
// for this one's. Null before attach().
FormCategories* FormCategories::of(const form1& window) {
    return window.findChild<FormCategories*>(QString(), Qt::FindDirectChildrenOnly);
}

// Installed while the window lives. Another main window's fields are never kept as the ones
// before (that window may go first); on leaving, only what this one installed is taken back.
FormCategories::FormCategories(form1& window) : QObject(&window), w_(window) {
    // Null stands for "nothing installed", and next() then falls back to the seam's default
    // object.
    SchedulerCategoryUi* before =
        Seam<SchedulerCategoryUi>::isInstalled() ? &Seam<SchedulerCategoryUi>::get() : nullptr;
    // One step back is enough, because each of these objects was given an already unwrapped
    // `before` when it was made. With a base A, the first window keeps A, and a second window also
    // keeps A, not the first window's fields. The cast of a null pointer stays null.
    if (auto* other = dynamic_cast<RotationWindowFields*>(before)) before = other->before();
    // The seam gets only a raw pointer; fields_ owns the object and must outlive the installation.
    fields_ = std::make_unique<RotationWindowFields>(*this, before);
    Seam<SchedulerCategoryUi>::install(fields_.get());
    Seam<CategoryEditorUi>::install(this);
    Seam<CategoryWindowHost>::install(this);
    Seam<CatBrowserHost>::install(this);
    registerMenuItems();
}

FormCategories::~FormCategories() {
    // The seams go first: nothing reaches the windows while they are destroyed.
    if (&Seam<CategoryEditorUi>::get() == this) Seam<CategoryEditorUi>::install(nullptr);
    // Each seam is compared first, so that one taken over by a window attached later keeps that
    // window's object.
    if (&Seam<CategoryWindowHost>::get() == this) Seam<CategoryWindowHost>::install(nullptr);
    if (&Seam<CatBrowserHost>::get() == this) Seam<CatBrowserHost>::install(nullptr);
    if (&Seam<SchedulerCategoryUi>::get() == fields_.get())
        Seam<SchedulerCategoryUi>::install(fields_->before());
}

// Takes a reference to the library data when it builds the window, so callers here test
// hasZuData() first. Later calls return the same window.
cat1& FormCategories::editor() {
    if (!editor_) editor_ = std::make_unique<cat1>(zuDbMod::zuData(), &w_);
    return *editor_;
}

// Tests the pointer instead of calling editor(), which would build the window just to hide it.
void FormCategories::hideEditor() {
    if (editor_) editor_->hide();
}

void FormCategories::hideSettings() {
    if (settings_) settings_->hide();
}

CategorySettings& FormCategories::settings() {
    if (!settings_) settings_ = std::make_unique<CategorySettings>(zuDbMod::zuData(), &w_);
    return *settings_;
}

// Null until the settings window has been made. Asking for the list must not make the window, so
// settings_ is read directly.
RotationListModel* FormCategories::RotationWindowFields::rotationWindow() {
    return owner_.settings_ ? &owner_.settings_->rotation() : nullptr;
}

// Without library data the caller gets "*cancel" and no window is made. The pads are refreshed
// only after the editor has answered, so they see its changes.
QString FormCategories::catdialog(const QString& mode, std::int64_t record, const QString& preset) {
    if (!zuDbMod::hasZuData()) return QStringLiteral("*cancel");
    const QString answer = editor().catdialog(mode, nullptr, record, preset);
    refreshPads();
    return answer;
}

void FormCategories::categorySettingsDialog() {
    if (zuDbMod::hasZuData()) settings().dialog();
}

// Null when the installed service is not a PreferencesShell; the settings dialog is then given no
// opener.
QWidget* FormCategories::preferencesWindow() {
    auto* shell = dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
    return shell ? &shell->window() : nullptr;
}

void FormCategories::editSelectedCategories() {
    catchAll("form1.FileEditCategories", [&] {
        if (!zuDbMod::hasZuData()) return;
        const std::int64_t record = w_.currentSelectedRecord;
        // A record of 0 or less means no selection: the editor then opens with no list and no
        // record.
        if (record > 0) {
            editor().catdialog(QStringLiteral("Kelvara"), w_.multiSelectList, record, QString());
        } else {
            editor().catdialog(QString(), nullptr, 0, QString());
        }
        refreshPads();
    });
}

// The pads are the tracks of a category: shown, they follow the editor's changes.
void FormCategories::refreshPads() {
    if (FormSoundEffects* pads = FormSoundEffects::of(w_)) pads->refreshIfShown();
}

void FormCategories::registerMenuItems() {
    MenuCommands& commands = Menu::instance().commands();
    // Both commands share one handler, which returns true even when there is no library and
    // nothing was opened.
    for (const char* name : {"FileEditCategories", "TrackEditCategories"}) {
        commands.addWindowHandler(&w_, QString::fromLatin1(name), [this] {
            editSelectedCategories();
            return true;
        });
    }
    // Shown over the preferences window, opened at its Scheduler page first; like the
    // preferences' pages, only once administration mode is unlocked.
    commands.addWindowHandler(&w_, QStringLiteral("PlaylistCategorySettings"), [this] {
        catchAll("form1.PlaylistCategorySettings", [&] {
            // adminmode is read after showMe() returns, so a change made while the preferences
            // open still counts.
            Seam<encodedecode::PreferencesService>::get().showMe(TR::TRScheduler(), true);
            // The preferences were just raised, but the window manager may not have made
            // them the active window yet: they are named as the opener.
            if (w_.adminmode && zuDbMod::hasZuData()) settings().dialog(preferencesWindow());
        });
        return true;
    });
}

bool FormCategories::adminMode() { return w_.adminmode; }

void FormCategories::mainloop() { w_.mainloop(); }

int FormCategories::libraryCategory() { return w_.catnum; }

void FormCategories::setLibraryCategory(int entry) { w_.catnum = entry; }

void FormCategories::categoryRenamed(const QString& oldName, const QString& newName) {
    // Null while the main window has no category browser, when there are no ticks to rename.
    if (w_.CatBrowser) w_.CatBrowser->renameTicked(oldName, newName);
}

void FormCategories::displaysongs(bool refresh) { w_.displaysongs(refresh); }

void FormCategories::redrawTrackLists(bool library, bool playlist) {
    for (cPlaylistControl* pane :
         {library ? w_.cLibrary() : nullptr, playlist ? w_.cPlaylist() : nullptr}) {
        // A list that was not asked for stands in the loop as null, so this one test covers it as
        // well as a pane without a list.
        if (pane && pane->list()) pane->list()->Draw(nullptr);
    }
}

void FormCategories::displayCurrent() { w_.displayCurrent(); }

void FormCategories::useCategoryColors() {
    // Works by ticking the check box on the Views page, which makes the preferences window if it
    // was not there yet. Does nothing under another preferences service.
    if (auto* shell =
            dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get()))
        shell->window().views().ListUseCatColors()->setChecked(true);
}

// ---- The category browser ----

int FormCategories::catnum() { return w_.catnum; }

// Writes the same field as setLibraryCategory(), so the browser and the editor share one current
// category.
void FormCategories::setCatnum(int catnum) { w_.catnum = catnum; }

bool FormCategories::matchAll() { return w_.CatBrowserMutliSelMatchAll; }

void FormCategories::setMatchAll(bool all) { w_.CatBrowserMutliSelMatchAll = all; }

void FormCategories::showChoice() {
    w_.displaysongs(false);
    // The button is touched only when it is on, so choosing a category does not set its value
    // needlessly.
    if (ZuButtonMod::ZuButton* requests = w_.Requests2(); requests && requests->value())
        requests->setValue(false);
}

void FormCategories::closeBrowser() {
    if (FormLibraryPanes* panes = FormLibraryPanes::of(w_))
        panes->swapLeftDisplay(QStringLiteral("category"), true, false);
}

// Null when there is no multiple selection.
ZuListModel* FormCategories::selectionList() { return w_.multiSelectList; }
