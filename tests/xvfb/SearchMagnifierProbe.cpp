// Each search field that collapses to its magnifier (the library's, the playlist's, the ambient
// video list's and the folder view's), on the program as main() builds it under a real X
// server and a window manager (openbox), driven by xdotool's pointer and keys:
// - a click on the magnifier of the collapsed field opens the field with the keys and no menu,
//   and the letters typed next go into it and filter its list;
// - on the field holding text, with the keys and after Tab took them away, a click on the
//   magnifier opens the field's menu of search kinds, and Escape closes it with the text kept;
// - a click on the clear button of the field holding text without the keys empties it,
//   collapses it and shows the whole list again.
// Run by run_drag.sh with --wm; exit status 0 when every check held.
//
// The steps run on a thread of their own and read the program's state on the main thread.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "tools/folderview/folderViewControl.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;
using xdriver::waitFor;

// What is typed: it matches the second tone only.
const QString kTyped = QStringLiteral("550");

// The titles of a track list's rows.
QStringList titlesOf(const ZuList& list) {
    QStringList titles;
    for (int r = 1; r <= list.listCount; ++r)
        titles << zuDbMod::zuData().title(list.rowRecord(r), 0);
    return titles;
}

QStringList titlesOf(const AmbientListBox& list) {
    QStringList titles;
    for (int r = 0; r < list.RowCount(); ++r)
        titles << list.Cell(r, AmbientPlaylistControl::TitleCell);
    return titles;
}

// The captions of a tree's rows, the rows inside closed folders included.
QStringList captionsOf(const QTreeWidget& tree) {
    QStringList captions;
    std::function<void(const QTreeWidgetItem*)> add = [&](const QTreeWidgetItem* row) {
        captions << row->text(0);
        for (int i = 0; i < row->childCount(); ++i) add(row->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) add(tree.topLevelItem(i));
    return captions;
}

// The rows shown hold the typed tone and no other.
bool onlyTheTyped(const QStringList& rows) {
    const auto others = rows.filter(QStringLiteral("440")) + rows.filter(QStringLiteral("660"));
    return !rows.filter(kTyped).isEmpty() && others.isEmpty();
}

bool everyTone(const QStringList& rows) { return rows.filter(QStringLiteral("Tone ")).size() == 3; }

struct Pane {
    QString name;
    std::function<void(form1&)> show;  // brings the pane into view with its rows
    std::function<ZuSearchField*(form1&)> field;
    std::function<bool(form1&)> filtered;  // the list shows the typed tone only
    std::function<bool(form1&)> whole;     // the whole list shows again
};

std::vector<Pane> panes() {
    return {
        {QStringLiteral("the library"), [](form1& w) { w.cLibrary()->list()->setFocus(); },
         [](form1& w) { return w.cLibrary()->header()->search(); },
         [](form1& w) { return onlyTheTyped(titlesOf(*w.cLibrary()->listVisible())); },
         [](form1& w) { return everyTone(titlesOf(*w.cLibrary()->listVisible())); }},
        {QStringLiteral("the playlist"),
         [](form1& w) {
             w.cPlaylist()->list()->insertRows({1, 2, 3}, 1, {{}, {}, {}}, false);
             w.cPlaylist()->list()->setFocus();
         },
         [](form1& w) { return w.cPlaylist()->header()->search(); },
         [](form1& w) { return onlyTheTyped(titlesOf(*w.cPlaylist()->listVisible())); },
         [](form1& w) { return everyTone(titlesOf(*w.cPlaylist()->listVisible())); }},
        {QStringLiteral("the ambient video list"),
         [](form1& w) {
             probeprogram::chooseItem("VideoAmbientPlaylist");
             AmbientPlaylistControl& pane = FormAmbient::of(w)->pane();
             for (std::int64_t record : {1, 2, 3}) pane.AddRow(record, false);
         },
         [](form1& w) { return FormAmbient::of(w)->pane().header()->search(); },
         [](form1& w) { return onlyTheTyped(titlesOf(*FormAmbient::of(w)->pane().listVisible())); },
         [](form1& w) { return everyTone(titlesOf(*FormAmbient::of(w)->pane().listVisible())); }},
        {QStringLiteral("the folder view"),
         [](form1&) { probeprogram::chooseItem("FileRemoveFolders"); },
         [](form1& w) { return w.folderView->header()->search(); },
         [](form1& w) {
             const folderViewControl& folders = *w.folderView;
             return folders.visibleList() == folders.listFiltered() &&
                    onlyTheTyped(captionsOf(*folders.listFiltered()));
         },
         [](form1& w) { return w.folderView->visibleList() == w.folderView->list(); }},
    };
}

class SearchMagnifierProbe {
  public:
    explicit SearchMagnifierProbe(form1& w) : w_(w) {}

    int run() {
        xdriver::xdotool(
            {"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        for (const Pane& pane : panes()) {
            std::printf("--- %s\n", qPrintable(pane.name));
            onMain([&] { pane.show(w_); });
            field_ = onMain([&] { return pane.field(w_); });
            const bool collapsed = waitFor(
                [&] {
                    return onMain([&] {
                        return field_->isVisible() && field_->input()->isHidden() &&
                               !QApplication::activePopupWidget();
                    });
                },
                10000, 100);
            check(collapsed, pane.name + QStringLiteral(": the field shows its magnifier only"));
            if (!collapsed) continue;
            xdriver::pause(1200);  // the pane's own settling
            typedAfterTheMagnifier(pane);
            menuWhereItBelongs(pane, QStringLiteral("with the keys"));
            tabAway(pane);
            menuWhereItBelongs(pane, QStringLiteral("without the keys"));
            tabAway(pane);
            clearedWithoutTheKeys(pane);
        }
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    void clickOn(const QWidget* control) {
        const QPoint at = onMain([&] { return control->mapToGlobal(control->rect().center()); });
        xdriver::xdotool(probesteps::clickAt(at, 1));
    }

    static bool menuOpen() {
        return onMain([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }) !=
               nullptr;
    }

    void tabAway(const Pane& pane) {
        xdriver::key(QStringLiteral("Tab"));
        const bool away = waitFor(
            [&] { return onMain([&] { return !field_->input()->hasFocus(); }); }, 30000, 100);
        check(away, pane.name + QStringLiteral(": Tab takes the keys out of the field"));
    }

    // The collapsed field's magnifier clicked, then the letters typed.
    void typedAfterTheMagnifier(const Pane& pane) {
        const QString what = pane.name + QStringLiteral(", the magnifier of the collapsed field: ");
        clickOn(field_->MagImage());
        const bool opened = waitFor(
            [&] {
                return onMain(
                    [&] { return field_->input()->isVisible() && field_->input()->hasFocus(); });
            },
            30000, 100);
        xdriver::pause(500);  // a menu that would open with the press is up by now
        const bool noMenu = !menuOpen();
        check(opened, what + QStringLiteral("the field opens with the keys"));
        check(noMenu, what + QStringLiteral("no menu opens"));
        xdriver::type(kTyped);
        const bool typed = waitFor(
            [&] { return onMain([&] { return field_->input()->text() == kTyped; }); }, 30000, 100);
        check(typed, what + QStringLiteral("the letters typed go into the field (it holds \"%1\")")
                                .arg(onMain([&] { return field_->input()->text(); })));
        if (!noMenu) xdriver::key(QStringLiteral("Escape"));
        if (!typed) {
            // The rest of the pane's checks need the text in the field.
            onMain([&] {
                field_->focusInput();
                field_->input()->setText(kTyped);
            });
        }
        const bool filtered =
            waitFor([&] { return onMain([&] { return pane.filtered(w_); }); }, 10000, 100);
        check(filtered, what + QStringLiteral("the list shows what matches the letters"));
    }

    // On the field holding text, the magnifier opens its menu of search kinds; Escape closes
    // it, the field has the keys and keeps its text.
    void menuWhereItBelongs(const Pane& pane, const QString& keys) {
        const QString what =
            pane.name + QStringLiteral(", the magnifier of the field holding text ") + keys;
        clickOn(field_->MagImage());
        const bool shown = waitFor([&] { return menuOpen(); }, 30000, 100);
        const bool itsMenu = onMain(
            [&] { return shown && QApplication::activePopupWidget() == field_->menu.data(); });
        check(shown && itsMenu, what + QStringLiteral(": the menu of search kinds opens"));
        xdriver::pause(300);
        xdriver::key(QStringLiteral("Escape"));
        const bool closed = waitFor([&] { return !menuOpen(); }, 30000, 100);
        check(closed, what + QStringLiteral(": Escape closes the menu"));
        const bool kept = waitFor(
            [&] {
                return onMain([&] {
                    return field_->input()->hasFocus() && field_->input()->text() == kTyped;
                });
            },
            30000, 100);
        check(kept, what + QStringLiteral(": the field has the keys and keeps its text"));
    }

    // The clear button of the field holding text without the keys.
    void clearedWithoutTheKeys(const Pane& pane) {
        const QString what = pane.name + QStringLiteral(", the clear button without the keys: ");
        clickOn(field_->clearButt());
        const bool emptied = waitFor(
            [&] {
                return onMain([&] {
                    return field_->input()->text().isEmpty() && field_->input()->isHidden();
                });
            },
            30000, 100);
        check(emptied, what + QStringLiteral("the field empties and collapses"));
        check(onMain([&] { return !field_->input()->hasFocus(); }),
              what + QStringLiteral("the field does not take the keys"));
        const bool whole =
            waitFor([&] { return onMain([&] { return pane.whole(w_); }); }, 10000, 100);
        check(whole, what + QStringLiteral("the whole list shows again"));
    }

    form1& w_;
    ZuSearchField* field_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<SearchMagnifierProbe>(argc, argv, [] {
        qputenv("KELVARA_AUDIO", "null");
        probeprogram::writeToneLibrary({{440, 2.0}, {550, 2.0}, {660, 2.0}});
        return true;
    });
}
