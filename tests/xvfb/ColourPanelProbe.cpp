// The colour panel stands in front of the window that opened it and takes the keys, on the
// program as main() builds it under a real X server and a window manager (openbox), driven by
// xdotool's pointer and keys: the Settings window's Views page, its Edit... beside Use Category
// Colors, a category chosen in the category editor and its Set Color: "Select a Color" opens
// above the editor (and the Settings window under it) as the active window; Escape closes the
// panel and leaves the editor open on its category, with the keys again. Likewise the track
// editor's Set Color.
// The order is the window manager's (_NET_CLIENT_LIST_STACKING, read with xprop). Run by
// run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>

#include "categories/cat1.h"
#include "controls/MyNSColorPanel.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"
#include "preferences/PreferencesWindow.h"
#include "xvfb/CategoryWindows.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/Stacking.h"
#include "xvfb/WindowKeys.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::clickAt;
using probesteps::onMain;
using xdriver::waitFor;

constexpr auto check = probesteps::checkBeside;

QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

QColorDialog* panel() { return MyNSColorPanel::instance().dialog(); }

bool panelShown() {
    return onMain([] { return panel()->isVisible(); });
}

// The panel in front of `owner` (and of `under`, the window below the owner, when given) as
// the active window, once the window manager has placed it.
void checkPanelInFront(QWidget* owner, QWidget* under, const std::string& ownerName) {
    check(waitFor(panelShown, 10000, 100), "Set Color opens \"Select a Color\"");
    check(windowkeys::takenBy(*onMain(panel)),
          "the colour panel opens as the active window, over " + ownerName);
    const bool inFront = waitFor(
        [&] { return onMain([&] { return stacking::above(panel(), owner); }); }, 30000, 100);
    check(inFront, "the colour panel stands above " + ownerName);
    if (under)
        check(onMain([&] { return stacking::above(panel(), under); }),
              "the colour panel stands above the window under " + ownerName);
}

// Escape, typed as the operator types it, reaches the panel: it closes, the owner stays.
void checkEscapeClosesThePanel(QWidget* owner, const std::string& ownerName) {
    xdriver::key(QStringLiteral("Escape"));
    check(waitFor([] { return !panelShown(); }, 30000, 100), "Escape closes the colour panel");
    check(onMain([&] { return owner->isVisible(); }), "... and leaves " + ownerName + " open");
    // The window manager hands the keys back in its own time, on a busy machine seconds later.
    check(windowkeys::takenBy(*owner), "... which has the keys again");
}

class ColourPanelSteps {
  public:
    explicit ColourPanelSteps(form1& w) : w_(w) {}

    int run() {
        fromTheCategoryEditor();
        fromTheTrackEditor();
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // Settings > Views > Edit..., the first category chosen, Set Color.
    void fromTheCategoryEditor() {
        onMain([] {
            Seam<encodedecode::PreferencesService>::get().showMe(
                prefs::pageTitle(prefs::Page::Views), false);
        });
        QWidget* settings = nullptr;
        QPushButton* edit = nullptr;
        waitFor(
            [&] {
                return onMain([&] {
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (auto* b = top->findChild<QPushButton*>(QStringLiteral("editCatsButt"));
                            b && b->isVisible())
                            settings = top, edit = b;
                    return edit != nullptr;
                });
            },
            15000, 200);
        check(edit != nullptr, "the Settings window shows its Views page with Edit...");
        if (!edit) return;
        // Clicked once the window manager has settled the window (it names it active as the
        // toolkit does).
        windowkeys::takenBy(*settings);
        xdriver::xdotool(clickAt(onMain([&] { return centreOf(edit); }), 1));
        cat1* editor = nullptr;
        waitFor(
            [&] {
                editor = onMain(categorywindows::shownEditor);
                return editor && onMain([&] { return editor->isActiveWindow(); });
            },
            10000, 100);
        check(editor != nullptr, "Edit... opens the category editor");
        if (!editor) return;
        // One click, once the window manager has settled the editor: a click it has not let
        // reach the editor would be a click lost.
        windowkeys::takenBy(*editor);
        const auto chosen = [&] { return onMain([&] { return editor->setColor()->isEnabled(); }); };
        const QPoint row = onMain([] {
            QTreeWidgetItem* item = categorywindows::editorRow(QStringLiteral("Pop"));
            return item ? categorywindows::editorRowOnScreen(item, false) : QPoint();
        });
        xdriver::xdotool(clickAt(row, 1));
        check(waitFor(chosen, 10000, 100), "a click on Pop chooses it in the editor");
        xdriver::xdotool(clickAt(onMain([&] { return centreOf(editor->setColor()); }), 1));
        checkPanelInFront(editor, settings, "the category editor");
        checkEscapeClosesThePanel(editor, "the category editor");
        xdriver::key(QStringLiteral("Escape"));
        waitFor([] { return onMain(categorywindows::shownEditor) == nullptr; }, 30000, 100);
        onMain([&] { settings->hide(); });
    }

    // The library's first track in the track editor, and a press on its colour swatch.
    void fromTheTrackEditor() {
        xdriver::pause(500);
        xdriver::xdotool(probesteps::editFromTheTrackMenu(
            onMain([&] { return probesteps::rowOnScreen(*w_.cLibrary()->list(), 1); })));
        FormEditor* side = onMain([&] { return &FormEditor::attach(w_); });
        const bool open = waitFor(
            [&] {
                return onMain(
                    [&] { return side->editorMade() && side->editor().isActiveWindow(); });
            },
            15000, 200);
        check(open, "the track menu's Edit opens the track editor");
        if (!open) return;
        edit1* editor = onMain([&] { return &side->editor(); });
        windowkeys::takenBy(*editor);
        xdriver::xdotool(clickAt(onMain([&] { return centreOf(editor->tColor); }), 1));
        checkPanelInFront(editor, &w_, "the track editor");
        checkEscapeClosesThePanel(editor, "the track editor");
        onMain([&] { editor->close(); });
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<ColourPanelSteps>(argc, argv, [] {
        categorywindows::writePopTones();
        return true;
    });
}
