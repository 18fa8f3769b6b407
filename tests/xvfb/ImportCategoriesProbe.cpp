// The Import window's category pop-up lists the library's categories as they are at each
// press, on the program as main() builds it under a real X server and a window manager
// (openbox), driven by xdotool's pointer and keys: File > Import... by its key, the pop-up
// pressed (it lists Pop), its Select Multiple... chosen, a category "Jingles" added and ticked
// in the category window that opens and given with OK; pressed again, the pop-up lists
// Jingles too. Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>
#include <string>

#include "categories/NameDialog.h"
#include "categories/cat1.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "mainwindow/form1.h"
#include "xvfb/CategoryWindows.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using categorywindows::editorRow;
using categorywindows::editorRowOnScreen;
using categorywindows::shownEditor;
using probesteps::clickAt;
using probesteps::clickInWindow;
using probesteps::onMain;
using xdriver::pause;
using xdriver::waitFor;

constexpr auto check = probesteps::checkBeside;

class ImportCategories {
  public:
    explicit ImportCategories(form1& w) : w_(w) {}

    int run() {
        if (!openTheImportWindow()) return 1;
        if (!pressThePopUp()) return 1;
        check(lists("Pop") && !lists("Jingles"), "the pressed pop-up lists Pop, and no Jingles");
        xdriver::key(QStringLiteral("Up"));
        xdriver::key(QStringLiteral("Return"));
        if (!addJinglesInTheCategoryWindow()) return 1;
        check(windowkeys::takenBy(*import_), "OK gives the keys back to the Import window");
        if (!pressThePopUp()) return 1;
        check(lists("Jingles"), "pressed again, the pop-up lists Jingles, added meanwhile");
        xdriver::key(QStringLiteral("Escape"));
        waitFor(
            [&] { return !onMain([&] { return import_->ImportCategory()->view()->isVisible(); }); },
            10000, 50);
        onMain([&] { import_->hide(); });
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    bool openTheImportWindow() {
        xdriver::xdotool(
            {"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        xdriver::key(QStringLiteral("ctrl+alt+i"));
        const bool open = waitFor(
            [&] {
                import_ = onMain([] { return probesteps::shownWindow<ImportWindow>(); });
                return import_ && onMain([&] { return import_->isActiveWindow(); });
            },
            20000, 100);
        check(open, "File > Import... opens the Import window");
        // Pressed into once the window manager has settled it too.
        if (open) windowkeys::takenBy(*import_);
        return open;
    }

    // A press on the pop-up, placed by the X server within the window as it has it now; true
    // once its menu shows.
    bool pressThePopUp() {
        const auto shown = [&] {
            return onMain([&] { return import_->ImportCategory()->view()->isVisible(); });
        };
        // One press: the window has the keys from both sides by now, and a press it did not take
        // would be a press lost.
        xdriver::xdotool(onMain([&] { return clickInWindow(import_, import_->ImportCategory()); }));
        waitFor(shown, 10000, 100);
        check(shown(), "a press on the category pop-up opens its menu");
        return shown();
    }

    bool lists(const char* name) {
        return onMain([&] {
            return import_->ImportCategory()->findText(QLatin1String(name), Qt::MatchFixedString) >=
                   0;
        });
    }

    // The category window of Select Multiple...: Add, "Jingles" typed and given, its box
    // ticked, then OK.
    bool addJinglesInTheCategoryWindow() {
        cat1* editor = nullptr;
        waitFor(
            [&] {
                editor = onMain(shownEditor);
                return editor && onMain([&] { return editor->isActiveWindow(); });
            },
            10000, 100);
        check(editor != nullptr, "Select Multiple... opens the category window");
        if (!editor) return false;
        windowkeys::takenBy(*editor);
        xdriver::xdotool(onMain([&] { return clickInWindow(editor, editor->addCat()); }));
        NameDialog* names = nullptr;
        waitFor(
            [&] { return (names = onMain([] { return probesteps::shownWindow<NameDialog>(); })); },
            10000, 100);
        check(names != nullptr, "Add asks for the new category's name");
        if (!names) return false;
        windowkeys::takenBy(*names);
        xdriver::type(QStringLiteral("Jingles"));
        waitFor([&] { return onMain([&] { return names->field()->text(); }) == "Jingles"; }, 30000,
                50);
        xdriver::key(QStringLiteral("Return"));
        const bool listed = waitFor(
            [] { return onMain([] { return editorRow(QStringLiteral("Jingles")) != nullptr; }); },
            10000, 100);
        check(listed, "the category window lists Jingles");
        if (!listed) return false;
        const auto ticked = [] {
            return onMain([] { return categorywindows::ticked(QStringLiteral("Jingles")); });
        };
        for (int tries = 0; tries < 3 && !ticked(); ++tries) {
            xdriver::xdotool(clickAt(onMain([] {
                                         return editorRowOnScreen(
                                             editorRow(QStringLiteral("Jingles")), true);
                                     }),
                                     1));
            waitFor(ticked, 30000, 100);
        }
        check(ticked(), "a click on its box ticks Jingles");
        xdriver::xdotool(onMain([&] { return clickInWindow(editor, editor->okCat()); }));
        const bool gone = waitFor([] { return onMain(shownEditor) == nullptr; }, 10000, 100);
        check(gone, "OK closes the category window");
        return gone;
    }

    form1& w_;
    ImportWindow* import_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<ImportCategories>(argc, argv, [] {
        categorywindows::writePopTones();
        return true;
    });
}
