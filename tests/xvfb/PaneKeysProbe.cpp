// Where the keys go and what a menu holds after the operator's steps, on the program as
// main() builds it under a real X server and a window manager (openbox), driven by xdotool:
// - File > Remove Folders switches the left view to the folders, and Down typed at once
//   chooses a folder row and Right opens it (the list has the keys, not the pane around it);
//   with "tone" in its search, the view left and shown again: the filtered list of the
//   kept search has the keys, and Down chooses one of its rows;
// - the Categories button clicked switches it to the categories, and "p" typed at once
//   finds the category "Pop" in their list;
// - with a list font other than the system's, Reset to Default on the Views page pressed
//   before the font pop-up was ever opened, then a click on the pop-up: it lists the
//   installed fonts after "System Default", with "System Default" chosen.
// Run by run_drag.sh with --wm; exit status 0 when every check held.
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "app/KelvaraApplication.h"
#include "app/menus/Menu.h"
#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuListBox.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "support/StoredSetting.h"
#include "tools/folderview/folderViewControl.h"
#include "xvfb/PaneSwitch.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using xdriver::waitFor;

// A list font other than the system's, in the settings before the program starts.
void storeAListFont(const QString& family) {
    programopening::storeSetting(SettingsIds::ListFont, family);
}

void choose(const char* item) {
    Menu& menu = Menu::instance();
    menu.enableItems();
    if (QAction* action = menu.item(QString::fromLatin1(item))) action->trigger();
}

void clickOn(const QWidget* control) {
    xdriver::xdotool(probesteps::clickInWindow(control->window(), control));
}

void theFolderListHasTheKeys(form1& w) {
    windowkeys::giveTo(w);
    choose("FileRemoveFolders");
    folderViewControl* pane = w.folderView;
    QTreeWidget* list = pane ? pane->visibleList() : nullptr;
    const bool shown = list && waitFor(
                                   [&] {
                                       return list->isVisible() && list->topLevelItemCount() > 0 &&
                                              pane->width() > 200;
                                   },
                                   10000);
    check(shown, QStringLiteral("File > Remove Folders shows the folder list with its rows"));
    if (!shown) return;
    check(waitFor([&] { return list->hasFocus(); }, 30000),
          QStringLiteral("the folder list has the keys as the view shows"));
    // The list's one folder row, chosen and opened by the keys.
    xdriver::key(QStringLiteral("Down"));
    check(waitFor([&] { return list->currentItem() != nullptr; }, 30000),
          QStringLiteral("Down typed at once chooses a folder row"));
    xdriver::key(QStringLiteral("Right"));
    check(waitFor([&] { return list->currentItem() && list->currentItem()->isExpanded(); }, 30000),
          QStringLiteral("Right typed then opens the chosen folder"));
    choose("FileRemoveFolders");  // back to the library
}

// The folders shown again with the search they kept: the filtered list shows, and the keys
// are its own, not the hidden full list's.
void theKeptSearchsListHasTheKeys(form1& w) {
    folderViewControl* pane = w.folderView;
    if (!pane) return;
    // The search as the operator left it: its text in the field and its rows found (the
    // field's own keys are not what is tried here).
    {
        const QSignalBlocker quiet(pane->searchField());
        pane->searchField()->setText(QStringLiteral("tone"));
    }
    pane->Find(QStringLiteral("tone"), QString());
    pane->Find(QStringLiteral("tone"), QString());  // the same text again searches at once
    QTreeWidget* filtered = pane->listFiltered();
    const auto filteredShown = [&] {
        return filtered->isVisible() && filtered->topLevelItemCount() > 0 && pane->width() > 200;
    };
    check(waitFor(filteredShown, 30000),
          QStringLiteral("the search for \"tone\" shows the filtered list with its rows"));
    paneswitch::waitForTheNextSwitch(w);
    choose("FileShowCategory");
    check(waitFor([&] { return w.currentView == QLatin1String("category"); }, 30000),
          QStringLiteral("File > Show Category leaves the folders view"));
    paneswitch::waitForTheNextSwitch(w);
    choose("FileRemoveFolders");
    const bool shown = waitFor(filteredShown, 10000);
    check(shown,
          QStringLiteral("the folders shown again show the filtered list of the kept search"));
    if (!shown) return;
    check(waitFor([&] { return filtered->hasFocus(); }, 30000),
          QStringLiteral("the filtered list has the keys as the view shows (%1)")
              .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QStringLiteral("none")));
    xdriver::key(QStringLiteral("Down"));
    check(waitFor([&] { return filtered->currentItem() != nullptr; }, 30000),
          QStringLiteral("Down typed at once chooses a row of the filtered list"));
}

void theCategoryListHasTheKeys(form1& w) {
    windowkeys::giveTo(w);
    paneswitch::waitForTheNextSwitch(w);
    clickOn(w.browseCategories());
    ZuListBox* list = w.CatBrowser ? w.CatBrowser->catList() : nullptr;
    // Its rows: "All Categories", "Uncategorized" and the library's, once it has read them.
    const bool shown =
        list && waitFor(
                    [&] {
                        for (int row = 0; list->isVisible() && row < list->RowCount(); ++row)
                            if (list->Cell(row, 0) == QLatin1String("Pop")) return true;
                        return false;
                    },
                    10000);
    check(shown, QStringLiteral("the Categories button shows the category list with its rows"));
    if (!shown) return;
    // The switch that shows the list gives it the keys in the same step: no key typed
    // meanwhile goes to the panel around it.
    check(list->hasFocus(),
          QStringLiteral("the category list has the keys as the view shows (%1)")
              .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QStringLiteral("none")));
    xdriver::type(QStringLiteral("p"));
    const auto chosen = [&] {
        const int row = list->ListIndex();
        return row >= 0 ? list->Cell(row, 0) : QString();
    };
    const bool found = waitFor([&] { return chosen() == QLatin1String("Pop"); }, 30000);
    check(found, QStringLiteral("\"p\" typed at once finds \"Pop\" (\"%1\")").arg(chosen()));
}

void resetBeforeTheFontMenuOpened(const QString& family) {
    Seam<encodedecode::PreferencesService>::get().showMe(TR::TRViews(), false);
    QWidget* prefs = nullptr;
    waitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("zaRorur") && top->isVisible()) prefs = top;
            return prefs && prefs->isActiveWindow();
        },
        10000);
    check(prefs != nullptr, QStringLiteral("the Views page shows"));
    if (!prefs) return;
    auto* font = prefs->findChild<QComboBox*>(QStringLiteral("ListFont"));
    auto* reset = prefs->findChild<QPushButton*>(QStringLiteral("ListReset"));
    check(font && reset && font->count() == 1 && font->currentText() == family,
          QStringLiteral("the font pop-up holds the stored font alone (\"%1\")")
              .arg(font ? font->currentText() : QString()));
    if (!font || !reset) return;
    clickOn(reset);
    check(waitFor([&] { return font->currentText() == QLatin1String("System Default"); }, 30000),
          QStringLiteral("Reset to Default shows \"System Default\" in the font pop-up"));
    clickOn(font);
    const int installed = int(QFontDatabase::families().size());
    const bool listed = waitFor([&] { return font->count() == installed + 2; }, 30000);
    check(listed, QStringLiteral("the pop-up clicked after the reset lists the %1 installed fonts "
                                 "(%2 rows)")
                      .arg(installed)
                      .arg(font->count()));
    check(font->currentIndex() == 0, QStringLiteral("\"System Default\" stays chosen"));
    xdriver::key(QStringLiteral("Escape"));
    waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 30000);
    prefs->hide();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Each tone in a category the library's category list holds.
    probeprogram::writeToneLibrary(
        {{440, 5.0}, {660, 5.0}}, [](zuDb& db, std::int64_t r, std::size_t i) {
            const QString name = i == 0 ? QStringLiteral("Jazz") : QStringLiteral("Pop");
            db.addCategory(name);
            db.categories(r, 0, name);
        });
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    // An installed font that is not the system's.
    QString family;
    for (const QString& f : QFontDatabase::families())
        if (f != QApplication::font().family()) family = f;
    storeAListFont(family);
    Program program;
    form1* w = probeprogram::openWindow(program);
    if (!w) return 1;
    QTimer::singleShot(0, [&] {
        theFolderListHasTheKeys(*w);
        theKeptSearchsListHasTheKeys(*w);
        theCategoryListHasTheKeys(*w);
        resetBeforeTheFontMenuOpened(family);
        app.exit(0);
    });
    return probeprogram::runProbe(app, program, 100000);
}
