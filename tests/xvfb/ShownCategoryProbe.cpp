// The library pane keeps the category it shows whatever becomes of the category list, on the
// program as main() builds it under a real X server and a window manager, driven by xdotool:
// the first start's welcome answered, MP3 files tagged Pop (three) and Rock (one) are imported
// through the Import window, which gives each its genre as its category; the category view's Pop
// row is clicked, and a Pop track chosen. Then, each time in the category editor opened by Ctrl+E
// and ended with Save: Jingles added and ticked, Wedding renamed Acid Jazz (both sorting before
// Pop), and the empty Oldies before Pop removed; an MP3 tagged Blues imported, its new category
// sorted in before Pop; and Pop itself renamed Classic Pop. After each the pane shows the same
// category (under its new name) with its three tracks, the category view ticks it alone, and
// nothing is offered for removal. Exit status 0 when all hold.
//
// The steps run on a thread of their own and read the program's state on the main thread: the
// editor, its name dialog, the import's folder chooser and its report are modal windows with
// loops of their own there.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <cstdio>
#include <functional>
#include <string>

#include "app/KelvaraApplication.h"
#include "categories/NameDialog.h"
#include "categories/RemoveCat1.h"
#include "categories/cat1.h"
#include "controls/AnimationKit.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "xvfb/CategoryWindows.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ToneFiles.h"
#include "xvfb/XDriver.h"

namespace {

using namespace categorywindows;
using probesteps::onMain;
using probesteps::shownWindow;
using xdriver::waitFor;

constexpr auto check = probesteps::checkBeside;
constexpr int kPopTracks = 3;

// An MP3 of a tone for each (title, genre), in `folder`; what went wrong, empty when all were
// made.
QString writeTagged(const QString& folder, const std::vector<std::pair<QString, QString>>& files) {
    QDir().mkpath(folder);
    int hz = 440;
    for (const auto& [title, genre] : files) {
        const QString path = QDir(folder).filePath(title + QStringLiteral(".mp3"));
        if (!tonefiles::make(
                path, hz += 55, 8, 44100,
                {"-c:a", "libmp3lame", "-b:a", "128k", "-metadata",
                 QStringLiteral("title=") + title, "-metadata", QStringLiteral("genre=") + genre}))
            return QStringLiteral("ffmpeg could not make ") + path;
    }
    return {};
}

// The program's alert, in its own form or the platform's.
QWidget* shownAlert() {
    if (auto* own = shownWindow<bigtextForm>()) return own;
    return shownWindow<QMessageBox>();
}

QString alertText(QWidget* alert) {
    if (auto* own = qobject_cast<bigtextForm*>(alert)) return own->Label1->text();
    auto* box = qobject_cast<QMessageBox*>(alert);
    return box ? box->text() : QString();
}

// A click of the left button at a point of the screen.
void clickOn(QPoint at) {
    xdriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2",
                      "click", "1"});
}

void press(const QWidget* control) {
    clickOn(onMain([&] { return control->mapToGlobal(control->rect().center()); }));
}

class ShownCategory {
  public:
    explicit ShownCategory(form1& w) : w_(w) {}

    int run() {
        answerTheWelcome();
        const QString tagged = QDir::home().filePath(QStringLiteral("Import/Tagged"));
        const auto writeFour = [](const QString& folder) {
            return writeTagged(folder, {{QStringLiteral("Pop One"), QStringLiteral("Pop")},
                                        {QStringLiteral("Pop Two"), QStringLiteral("Pop")},
                                        {QStringLiteral("Pop Three"), QStringLiteral("Pop")},
                                        {QStringLiteral("Rock One"), QStringLiteral("Rock")}});
        };
        if (!probeprogram::writeAndImport(w_, tagged, 4, writeFour, "ffmpeg makes the MP3 files",
                                          "the Import window imports the four MP3s"))
            return 1;
        check(tracksIn(QStringLiteral("Pop")) == kPopTracks,
              "the import gives the three MP3s tagged Pop the category Pop");

        addJingles();
        renameWedding();
        removeOldies();
        importBlues();
        renamePop();
        return probesteps::failures() == 0 ? 0 : 1;
    }

    static constexpr bool kAnswersTheWelcome = true;

  private:
    // The welcome an empty library's first start shows over the main window once the start's
    // look into the music library has ended, answered with Return as the operator answers it.
    void answerTheWelcome() {
        const auto welcome = [] {
            return onMain([] {
                auto* notice = shownWindow<bigtextForm>();
                return notice && notice->Label1->text().startsWith(QStringLiteral("Welcome"))
                           ? notice->winId()
                           : WId(0);
            });
        };
        check(waitFor([&] { return welcome() != 0; }, 30000),
              "the first start welcomes the operator");
        if (const WId notice = welcome()) {
            xdriver::xdotool({"windowactivate", "--sync", QString::number(notice)});
            xdriver::key(QStringLiteral("Return"));
        }
        check(waitFor([&] { return welcome() == 0; }, 10000), "Return answers the welcome");
    }

    int tracksIn(const QString& category) {
        return onMain([&] {
            const zuDb& db = zuDbMod::zuData();
            int count = 0;
            for (std::int64_t r = 1; r <= db.recordCount(); ++r)
                count += db.categories(r, 0) == category;
            return count;
        });
    }

    // The category view shown, `name` ticked by a click on its row unless the pane shows it
    // already, and a track of it chosen, as Ctrl+E then edits it.
    void showWithATrackChosen(const QString& name) {
        form1* w = &w_;
        if (!onMain([w] { return w->CatBrowser && w->CatBrowser->isVisible(); }))
            press(onMain([w] { return w->browseCategories(); }));
        // Clicked once the view has slid open: until then the library's list, moving aside,
        // still lies over part of its rows.
        const bool open = waitFor(
            [&] {
                return onMain([&] {
                    return w->CatBrowser && w->CatBrowser->isVisible() &&
                           !AnimationKit::runningMove(w->CatBrowser) &&
                           !AnimationKit::runningMove(w->cLibrary()) &&
                           !browserRow(w, name).isNull();
                });
            },
            20000);
        check(open, "the category view lists " + name.toStdString());
        const auto shown = [&] { return onMain([&] { return paneOf(w).category == name; }); };
        if (!shown()) clickOn(onMain([&] { return browserRow(w, name); }));
        waitFor(shown, 10000);
        const Pane pane = onMain([w] { return paneOf(w); });
        check(pane.category == name && pane.tracks == kPopTracks,
              "the pane shows " + name.toStdString() + " with its three tracks: " +
                  pane.category.toStdString() + ", " + std::to_string(pane.tracks));
        clickOn(onMain([w] { return probesteps::rowOnScreen(*w->cLibrary()->list(), 1); }));
        const auto chosen = [&] {
            return onMain([&] {
                const std::int64_t r = w->currentSelectedRecord;
                return r > 0 && (u'/' + zuDbMod::zuData().categories(r, 0) + u'/')
                                    .contains(u'/' + name + u'/');
            });
        };
        check(waitFor(chosen, 10000), "a click on its first row chooses one of its tracks");
    }

    void openTheEditor() {
        xdriver::xdotool(
            {"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        xdriver::key(QStringLiteral("ctrl+e"));
        check(waitFor([] { return onMain([] { return shownEditor() != nullptr; }); }, 20000),
              "Ctrl+E opens the category editor");
    }

    // A name asked for by the editor's button, typed and given with Return.
    void nameByButton(QPushButton* (cat1::*button)() const, const QString& name) {
        press(onMain([button] { return (shownEditor()->*button)(); }));
        waitFor([] { return onMain([] { return shownWindow<NameDialog>() != nullptr; }); }, 10000);
        xdriver::type(name);
        waitFor(
            [&] {
                return onMain([&] {
                    NameDialog* names = shownWindow<NameDialog>();
                    return names && names->field()->text() == name;
                });
            },
            10000);
        xdriver::key(QStringLiteral("Return"));
        check(waitFor(
                  [&] {
                      return onMain(
                          [&] { return !shownWindow<NameDialog>() && editorRow(name) != nullptr; });
                  },
                  10000),
              "the editor lists " + name.toStdString());
    }

    void chooseRow(const QString& name) {
        clickOn(onMain([&] { return editorRowOnScreen(editorRow(name), false); }));
        check(waitFor(
                  [&] {
                      return onMain([&] {
                          QTreeWidgetItem* item = editorRow(name);
                          return item && item->isSelected() && shownEditor()->delCat()->isEnabled();
                      });
                  },
                  10000),
              "a click on " + name.toStdString() + " in the editor selects it");
    }

    // The editor's Save, and what stands once its run has ended (its window gone and no
    // window's own loop running) or a question is asked: the pane shows `name`, the category
    // view ticks it alone, and nothing is offered for removal. A question that came is
    // answered with Escape.
    void saveKeeps(const std::string& change, const QString& name) {
        press(onMain([] { return shownEditor()->okCat(); }));
        waitFor(
            [] {
                return onMain([] {
                    return !shownEditor() &&
                           (QThread::currentThread()->loopLevel() == 1 || shownAlert());
                });
            },
            20000);
        checkShown(change + ", then Save", name);
    }

    void checkShown(const std::string& after, const QString& name) {
        form1* w = &w_;
        const auto [pane, entry, question] = onMain([w] {
            return std::tuple(paneOf(w), zuDbMod::zuData().catList(w->catnum),
                              shownAlert() ? alertText(shownAlert()) : QString());
        });
        check(pane.category == name && entry == name && pane.tracks == kPopTracks &&
                  pane.ticked == QStringList{name},
              after + ": the pane shows " + name.toStdString() +
                  " with its three tracks, ticked alone: " + pane.category.toStdString() +
                  " (its entry names " + entry.toStdString() + "), " + std::to_string(pane.tracks) +
                  " tracks, ticked " + pane.ticked.join(QStringLiteral(", ")).toStdString());
        check(question.isEmpty(), "... and asks nothing: " + question.toStdString());
        // What the fault asked (the category and then all empty ones), answered with Escape so
        // that the next step finds the windows free.
        for (int answer = 0; answer < 2; ++answer) {
            const WId alert = onMain([] { return shownAlert() ? shownAlert()->winId() : WId(0); });
            if (alert == 0) break;
            xdriver::xdotool({"windowactivate", "--sync", QString::number(alert)});
            xdriver::key(QStringLiteral("Escape"));
            waitFor(
                [&] {
                    return onMain([&] { return !shownAlert() || shownAlert()->winId() != alert; });
                },
                10000);
        }
    }

    void addJingles() {
        showWithATrackChosen(QStringLiteral("Pop"));
        openTheEditor();
        nameByButton(&cat1::addCat, QStringLiteral("Jingles"));
        clickOn(
            onMain([] { return editorRowOnScreen(editorRow(QStringLiteral("Jingles")), true); }));
        check(waitFor([] { return onMain([] { return ticked(QStringLiteral("Jingles")); }); },
                      10000) &&
                  onMain([] { return ticked(QStringLiteral("Pop")); }),
              "Jingles ticked beside the track's Pop");
        saveKeeps("Jingles added and ticked", QStringLiteral("Pop"));
    }

    void renameWedding() {
        showWithATrackChosen(QStringLiteral("Pop"));
        openTheEditor();
        chooseRow(QStringLiteral("Wedding"));
        nameByButton(&cat1::renameCat, QStringLiteral("Acid Jazz"));
        saveKeeps("Wedding renamed Acid Jazz", QStringLiteral("Pop"));
    }

    void removeOldies() {
        showWithATrackChosen(QStringLiteral("Pop"));
        openTheEditor();
        chooseRow(QStringLiteral("Oldies"));
        press(onMain([] { return shownEditor()->delCat(); }));
        waitFor([] { return onMain([] { return shownWindow<RemoveCat1>() != nullptr; }); }, 10000);
        press(onMain([] { return shownWindow<RemoveCat1>()->option(1); }));
        waitFor(
            [] { return onMain([] { return shownWindow<RemoveCat1>()->option(1)->isChecked(); }); },
            10000);
        press(onMain([] { return shownWindow<RemoveCat1>()->action(); }));
        check(waitFor(
                  [] {
                      return onMain([] {
                          return !shownWindow<RemoveCat1>() && !editorRow(QStringLiteral("Oldies"));
                      });
                  },
                  10000),
              "the editor's Remove takes Oldies off the list, its tracks kept");
        saveKeeps("Oldies removed", QStringLiteral("Pop"));
    }

    // An import whose genre brings a new category: it joins the end of the library's list,
    // and the category view built again sorts it in before Pop.
    void importBlues() {
        showWithATrackChosen(QStringLiteral("Pop"));
        const QString folder = QDir::home().filePath(QStringLiteral("Import/Blues"));
        const auto writeBlues = [](const QString& into) {
            return writeTagged(into, {{QStringLiteral("Blues One"), QStringLiteral("Blues")}});
        };
        if (!probeprogram::writeAndImport(w_, folder, 1, writeBlues, "ffmpeg makes the Blues MP3",
                                          "the Import window imports the Blues MP3"))
            return;
        check(waitFor(
                  [&] {
                      return onMain([&] {
                          return !browserRow(&w_, QStringLiteral("Blues")).isNull() &&
                                 QThread::currentThread()->loopLevel() == 1;
                      });
                  },
                  20000),
              "the category view lists Blues");
        checkShown("an MP3 tagged Blues imported", QStringLiteral("Pop"));
    }

    void renamePop() {
        showWithATrackChosen(QStringLiteral("Pop"));
        openTheEditor();
        chooseRow(QStringLiteral("Pop"));
        nameByButton(&cat1::renameCat, QStringLiteral("Classic Pop"));
        saveKeeps("Pop renamed Classic Pop", QStringLiteral("Classic Pop"));
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    return probeprogram::runOnTheOpenedWindow<ShownCategory>(argc, argv);
}
