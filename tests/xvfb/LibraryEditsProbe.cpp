// What the operator makes of the library stays as made, on the program as main() builds it
// under a real X server and a window manager (openbox), driven by xdotool's pointer and keys:
// - the library pane shows the category "Pop", ticked in the category view, and one of its
//   tracks is chosen; File > Edit Categories by Ctrl+E, Add, "Jingles" typed and Return, its
//   box ticked, Save: the pane still shows Pop with its tracks and nothing is offered for
//   removal; so too after a category renamed to sort before Pop, and another removed, by
//   the editor's buttons;
// - MP3 files dragged from another program (this probe started again as a file source, as a
//   file manager offers files) onto the main window, and more dragged there while the import
//   of the first drop runs: the second drop is asked for only once the first import has
//   ended and its summary is answered, and every file of both drops comes into the library.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/KelvaraApplication.h"
#include "categories/CatBrowserControl.h"
#include "categories/NameDialog.h"
#include "categories/RemoveCat1.h"
#include "categories/cat1.h"
#include "controls/AnimationKit.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuPushButton.h"
#include "controls/bigtextForm.h"
#include "controls/cPlaylistControl.h"
#include "import/DroppedFileImport.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "xvfb/CategoryWindows.h"
#include "xvfb/OutsideDrag.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ShownAlert.h"
#include "xvfb/ToneFiles.h"

namespace {

using probesteps::check;
using probesteps::clickAt;
using probesteps::clickInWindow;
using probesteps::shownWindow;
using probesteps::Step;
using Steps = std::vector<Step>;

QStringList nothing() { return {"sleep", "0"}; }
QStringList keys(const char* k) { return {"key", "--clearmodifiers", QString::fromLatin1(k)}; }
QStringList typed(const char* text) { return {"type", "--delay", "60", QString::fromLatin1(text)}; }

// ---- What the program asks ----

// Milliseconds since the probe began.
qint64 now() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

// An alert the program showed, or a showing of the drop-import options, with what held then.
struct Question {
    QString text;  // the alert's text, or "options" for the drop-import options
    bool duringAnImport = false;
    int firstDropIn = 0;  // the first drop's files in the library then
    qint64 at = now();
};

// Every question shown, in order.
class Questions final : public QObject {
  public:
    explicit Questions(std::function<Question(QWidget&)> read) : read_(std::move(read)) {
        qApp->installEventFilter(this);
    }
    std::vector<Question> asked;
    // Whether a question asked since the `from`th held the words.
    bool askedSince(std::size_t from, const QString& words) const {
        for (std::size_t n = from; n < asked.size(); ++n)
            if (asked[n].text.contains(words)) return true;
        return false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() &&
            (qobject_cast<bigtextForm*>(window) || qobject_cast<QMessageBox*>(window) ||
             dynamic_cast<ImportWindow*>(window)))
            asked.push_back(read_(*window));
        return false;
    }

  private:
    std::function<Question(QWidget&)> read_;
};

using shownalert::alertOK;
using shownalert::alertText;
using shownalert::shownAlert;

// ---- The category editor ----

using categorywindows::browserRow;
using categorywindows::editorRow;
using categorywindows::editorRowOnScreen;
using categorywindows::paneOf;
using categorywindows::shownEditor;
using categorywindows::ticked;

// The category view shown with Pop ticked by a click on its name, unless the pane shows Pop
// already, and a Pop track chosen, as the editor's Ctrl+E then edits it.
void showPopAndChooseATrack(Steps& steps, form1* w) {
    steps.push_back({[w] {
                         return w->CatBrowser && w->CatBrowser->isVisible()
                                    ? nothing()
                                    : clickInWindow(w, w->browseCategories());
                     },
                     // Clicked once the view has slid open: until then the library's list,
                     // moving aside, still lies over part of the browser's rows.
                     [w] {
                         return w->CatBrowser && w->CatBrowser->isVisible() &&
                                !AnimationKit::runningMove(w->CatBrowser) &&
                                !AnimationKit::runningMove(w->cLibrary()) &&
                                !browserRow(w, QStringLiteral("Pop")).isNull();
                     },
                     [] {}});
    steps.push_back({[w] {
                         return paneOf(w).category == QLatin1String("Pop")
                                    ? nothing()
                                    : clickAt(browserRow(w, QStringLiteral("Pop")), 1);
                     },
                     [w] { return paneOf(w).category == QLatin1String("Pop"); },
                     [w] {
                         check(paneOf(w).category == QLatin1String("Pop") && paneOf(w).tracks == 3,
                               QStringLiteral("the pane shows Pop with its three tracks: %1, %2")
                                   .arg(paneOf(w).category)
                                   .arg(paneOf(w).tracks));
                     }});
    steps.push_back({[w] { return clickAt(probesteps::rowOnScreen(*w->cLibrary()->list(), 1), 1); },
                     [w] { return w->currentSelectedRecord > 0; }, [] {}});
}

// The editor's Save, then what the pane shows once the editor's run has ended (its window
// gone and no window's own loop running) or a question stands: Pop with its three tracks,
// and no category offered for removal. A question that came is answered with Cancel.
void saveKeepsPop(Steps& steps, form1* w, const Questions& questions, const QString& change) {
    const auto settled = [] {
        return !shownEditor() && (QThread::currentThread()->loopLevel() == 1 || shownAlert());
    };
    auto before = std::make_shared<std::size_t>();
    steps.push_back(
        {[&questions, before] {
             *before = questions.asked.size();
             return shownEditor() ? clickInWindow(shownEditor(), shownEditor()->okCat())
                                  : nothing();
         },
         settled,
         [w, &questions, change, before] {
             const categorywindows::Pane pane = paneOf(w);
             check(pane.category == QLatin1String("Pop") && pane.tracks == 3 &&
                       pane.ticked == QStringList{QStringLiteral("Pop")},
                   change + QStringLiteral(", then Save: the pane still shows Pop with its three "
                                           "tracks, ticked alone: %1, %2, ticked %3")
                                .arg(pane.category)
                                .arg(pane.tracks)
                                .arg(pane.ticked.join(QStringLiteral(", "))));
             check(!questions.askedSince(*before, QStringLiteral("is empty")) && !shownAlert(),
                   QStringLiteral("... and offers no category for removal"));
         }});
    // A question the fault asked, answered so that the next step finds the window free.
    for (int answer = 0; answer < 2; ++answer)
        steps.push_back({[] { return shownAlert() ? keys("Escape") : nothing(); },
                         [] { return !shownAlert(); }, [] {}});
}

void openTheEditor(Steps& steps) {
    steps.push_back(
        {[] { return keys("ctrl+e"); }, [] { return shownEditor() != nullptr; },
         [] { check(shownEditor() != nullptr, QStringLiteral("Ctrl+E opens the editor")); }});
}

// A name asked for by the editor's button, typed and given with Return.
void nameByButton(Steps& steps, QPushButton* (cat1::*button)() const, const char* name) {
    steps.push_back({[button] {
                         cat1* editor = shownEditor();
                         return editor ? clickInWindow(editor, (editor->*button)()) : nothing();
                     },
                     [] { return shownWindow<NameDialog>() != nullptr; }, [] {}});
    steps.push_back({[name] { return typed(name); },
                     [name] {
                         NameDialog* names = shownWindow<NameDialog>();
                         return names && names->field()->text() == QLatin1String(name);
                     },
                     [] {}});
    steps.push_back(
        {[] { return keys("Return"); },
         [name] { return !shownWindow<NameDialog>() && editorRow(QString::fromLatin1(name)); },
         [name] {
             check(editorRow(QString::fromLatin1(name)) != nullptr,
                   QStringLiteral("the editor lists \"%1\"").arg(QLatin1String(name)));
         }});
}

void chooseEditorRow(Steps& steps, const char* name) {
    steps.push_back({[name] {
                         QTreeWidgetItem* item = editorRow(QString::fromLatin1(name));
                         return item ? clickAt(editorRowOnScreen(item, false), 1) : nothing();
                     },
                     [name] {
                         QTreeWidgetItem* item = editorRow(QString::fromLatin1(name));
                         return item && item->isSelected() && shownEditor()->delCat()->isEnabled();
                     },
                     [] {}});
}

void categoryEdits(Steps& steps, form1* w, const Questions& questions) {
    // A category added before Pop, and ticked.
    showPopAndChooseATrack(steps, w);
    openTheEditor(steps);
    nameByButton(steps, &cat1::addCat, "Jingles");
    steps.push_back({[] {
                         QTreeWidgetItem* item = editorRow(QStringLiteral("Jingles"));
                         return item ? clickAt(editorRowOnScreen(item, true), 1) : nothing();
                     },
                     [] { return ticked(QStringLiteral("Jingles")); },
                     [] {
                         check(ticked(QStringLiteral("Jingles")) && ticked(QStringLiteral("Pop")),
                               QStringLiteral("Jingles ticked beside the track's Pop"));
                     }});
    saveKeepsPop(steps, w, questions, QStringLiteral("Jingles added and ticked"));

    // A category after Pop renamed to sort before it.
    showPopAndChooseATrack(steps, w);
    openTheEditor(steps);
    chooseEditorRow(steps, "Zydeco");
    nameByButton(steps, &cat1::renameCat, "Acid Jazz");
    saveKeepsPop(steps, w, questions, QStringLiteral("Zydeco renamed Acid Jazz"));

    // A category before Pop removed, its tracks kept.
    showPopAndChooseATrack(steps, w);
    openTheEditor(steps);
    chooseEditorRow(steps, "Oldies");
    steps.push_back({[] {
                         cat1* editor = shownEditor();
                         return editor ? clickInWindow(editor, editor->delCat()) : nothing();
                     },
                     [] { return shownWindow<RemoveCat1>() != nullptr; }, [] {}});
    steps.push_back({[] {
                         RemoveCat1* remove = shownWindow<RemoveCat1>();
                         return remove ? clickInWindow(remove, remove->option(1)) : nothing();
                     },
                     [] {
                         RemoveCat1* remove = shownWindow<RemoveCat1>();
                         return remove && remove->option(1)->isChecked();
                     },
                     [] {}});
    steps.push_back(
        {[] {
             RemoveCat1* remove = shownWindow<RemoveCat1>();
             return remove ? clickInWindow(remove, remove->action()) : nothing();
         },
         [] { return !shownWindow<RemoveCat1>() && !editorRow(QStringLiteral("Oldies")); },
         [] {
             check(!editorRow(QStringLiteral("Oldies")),
                   QStringLiteral("the editor's Remove takes Oldies off the list"));
         }});
    saveKeepsPop(steps, w, questions, QStringLiteral("Oldies removed"));
}

// ---- Dropped files ----

// The drops: many files first, so that their import still runs while the second drag is
// made, and a few after.
constexpr int kFirstDropFiles = 20000;
constexpr int kSecondDropFiles = 3;

QString dropFolder(const char* drop) {
    return QDir::homePath() + QStringLiteral("/Drops/") + QLatin1String(drop);
}

// Where each file source's window stands, clear of the main window's middle.
QRect sourcePlace(const QString& drop) {
    return drop == QLatin1String("first") ? QRect(1060, 640, 200, 110) : QRect(1060, 770, 200, 110);
}

// Copies of one MP3 tone, one file a track, in a folder for each drop. The tone is short and
// small (a fifth of a second, mono at 32 kb/s, about a kilobyte), so that the many copies of the
// first drop take little of the disk.
bool writeDropFiles(QSet<QString>& first, QSet<QString>& second) {
    const QString tone = QDir::homePath() + QStringLiteral("/tone.mp3");
    if (!tonefiles::make(tone, 440, 0.2, 22050, {"-c:a", "libmp3lame", "-b:a", "32k", "-ac", "1"}))
        return false;
    for (const auto& [drop, count, names] :
         {std::tuple{"first", kFirstDropFiles, &first}, {"second", kSecondDropFiles, &second}}) {
        QDir().mkpath(dropFolder(drop));
        for (int n = 1; n <= count; ++n) {
            const QString name = QStringLiteral("%1 drop %2.mp3").arg(QLatin1String(drop)).arg(n);
            if (!QFile::copy(tone, dropFolder(drop) + u'/' + name)) return false;
            names->insert(name);
        }
    }
    return true;
}

int inLibrary(const QSet<QString>& names) {
    const zuDb& db = zuDbMod::zuData();
    int found = 0;
    for (std::int64_t r = 1; r <= db.recordCount(); ++r) found += names.contains(db.filename(r, 0));
    return found;
}

// A place of the main window where a drop is the window's own (no pane or deck under it takes
// drops), clear of every other window shown.
QPoint windowDropPlace(form1* w) {
    QList<QRect> others;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible()) others << top->frameGeometry();
    for (const QString& drop : {QStringLiteral("first"), QStringLiteral("second")})
        others << sourcePlace(drop).adjusted(-10, -40, 10, 10);
    return outsidedrag::bareDropPlace(w, others);
}

// Counts the drops the window takes as its own, noting whether the second came while an
// import ran.
class DropWatch final : public QObject {
  public:
    DropWatch(QWidget& window, const DroppedFileImport& dropped) : dropped_(dropped) {
        window.installEventFilter(this);
    }
    int count = 0;
    bool secondDuringAnImport = false;
    qint64 secondAt = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Drop) return false;
        if (++count != 2) return false;
        secondDuringAnImport = dropped_.processing();
        secondAt = now();
        return false;
    }

  private:
    const DroppedFileImport& dropped_;
};

// The two drags onto the main window, and the operator's answers to what they ask.
class DroppedFiles {
  public:
    DroppedFiles(form1* w, const QString& self, const QSet<QString>& first,
                 const QSet<QString>& second, const Questions& questions)
        : w_(w),
          self_(self),
          first_(first),
          second_(second),
          questions_(questions),
          dropped_(FormDrops::attach(*w).droppedFiles()),
          options_(FormImport::attach(*w).importWindow()),
          answers_(*w),
          drops_(*w, dropped_) {}

    // Both drags, then every question answered as it comes until both drops are in; `done`
    // after.
    void run(std::function<void()> done) {
        done_ = std::move(done);
        for (const char* drop : {"first", "second"}) {
            auto* source = new QProcess(qApp);
            source->start(self_, {QStringLiteral("--file-source"), QLatin1String(drop)});
            sources_.push_back(source);
        }
        outsidedrag::whenReady(
            [] {
                return !xdriver::windows(QStringLiteral("^first files$")).isEmpty() &&
                       !xdriver::windows(QStringLiteral("^second files$")).isEmpty();
            },
            [this] { dragFirst(); }, 20000);
    }

  private:
    // The other program's files dragged onto the main window; `promptly`, at once.
    void drag(const QString& drop, bool promptly, std::function<bool()> landed,
              std::function<void()> then) {
        const QPoint to = windowDropPlace(w_);
        check(!to.isNull(), QStringLiteral("the main window has a place of its own for a drop"));
        const QPoint from = sourcePlace(drop).center();
        if (promptly)
            outsidedrag::dragPromptly(from, to, answers_, landed, 30000, then);
        else
            outsidedrag::dragWithPointer(from, to, &answers_, landed, 30000, then);
    }

    void dragFirst() {
        drag(
            QStringLiteral("first"), false, [this] { return options_.isVisible(); },
            [this] {
                check(options_.isVisible(),
                      QStringLiteral("%1 MP3 files dragged from another program onto the main "
                                     "window: the drop-import options are asked")
                          .arg(kFirstDropFiles));
                startFirstImport();
            });
    }

    void startFirstImport() {
        probesteps::xdotool(
            clickInWindow(&options_, options_.DragDialogOK()),
            [this] { return dropped_.processing(); },
            [this] {
                check(dropped_.processing(), QStringLiteral("Import starts the first import"));
                importStarted_ = now();
                dragSecond();
            });
    }

    void dragSecond() {
        drag(
            QStringLiteral("second"), true,
            [this] { return drops_.count == 2 || options_.isVisible(); },
            [this] {
                check(drops_.count == 2 && drops_.secondDuringAnImport,
                      QStringLiteral("%1 more dragged onto the window while the first import "
                                     "runs (%2 of its files in the library then)")
                          .arg(kSecondDropFiles)
                          .arg(inLibrary(first_)));
                // Outer limit only: the 20,000 files take a minute under the sanitizers on
                // a busy machine, and the second drop's question comes after them.
                answerUntilBothAreIn(QDeadlineTimer(100000 * probesteps::limitScale()));
            });
    }

    bool bothIn() const {
        return inLibrary(first_) == kFirstDropFiles && inLibrary(second_) == kSecondDropFiles &&
               !dropped_.processing() && w_->DropFolderItemsList.isEmpty() && !shownAlert() &&
               !options_.isVisible();
    }

    // The operator answers each question as it comes: Import for the options, OK for an
    // import's summary.
    void answerUntilBothAreIn(QDeadlineTimer deadline) {
        if (bothIn() || deadline.hasExpired()) return finish();
        QStringList args = {"sleep", "0.1"};
        std::function<bool()> answered = [] { return true; };
        if (QWidget* alert = shownAlert(); alert && alertOK(*alert)) {
            args = clickInWindow(alert, alertOK(*alert));
            answered = [alert = QPointer<QWidget>(alert)] { return !alert || !alert->isVisible(); };
        } else if (options_.isVisible()) {
            args = clickInWindow(&options_, options_.DragDialogOK());
            answered = [this] { return !options_.isVisible(); };
        }
        probesteps::xdotool(args, answered, [this, deadline] { answerUntilBothAreIn(deadline); });
    }

    void finish() {
        check(inLibrary(first_) == kFirstDropFiles && inLibrary(second_) == kSecondDropFiles,
              QStringLiteral("every dropped file comes into the library: %1 of %2 of the first "
                             "drop, %3 of %4 of the second")
                  .arg(inLibrary(first_))
                  .arg(kFirstDropFiles)
                  .arg(inLibrary(second_))
                  .arg(kSecondDropFiles));
        check(w_->DropFolderItemsList.isEmpty(), QStringLiteral("... and none still waits"));
        // The questions by their place in the order asked.
        std::vector<std::size_t> optionsAsked, summaries;
        for (std::size_t n = 0; n < questions_.asked.size(); ++n) {
            const Question& q = questions_.asked[n];
            if (q.text == QLatin1String("options")) optionsAsked.push_back(n);
            if (q.text.contains(QLatin1String("added to the library"), Qt::CaseInsensitive))
                summaries.push_back(n);
        }
        const bool secondAfterTheFirst =
            optionsAsked.size() == 2 && !summaries.empty() &&
            !questions_.asked[optionsAsked[1]].duringAnImport &&
            questions_.asked[optionsAsked[1]].firstDropIn == kFirstDropFiles &&
            optionsAsked[1] > summaries[0];
        if (!summaries.empty())
            std::printf(
                "  the first import ran %.1f s from its Import; the second drop came "
                "%.1f s into it\n",
                (questions_.asked[summaries[0]].at - importStarted_) / 1000.0,
                (drops_.secondAt - importStarted_) / 1000.0);
        check(secondAfterTheFirst,
              QStringLiteral("the options are asked once for each drop, the second drop's after "
                             "the first import and its summary (asked %1 times)")
                  .arg(optionsAsked.size()));
        for (QProcess* source : sources_) {
            source->kill();
            source->waitForFinished(2000);
        }
        done_();
    }

    form1* w_;
    QString self_;
    const QSet<QString>& first_;
    const QSet<QString>& second_;
    const Questions& questions_;
    DroppedFileImport& dropped_;
    ImportWindow& options_;
    outsidedrag::DragAnswers answers_;
    DropWatch drops_;
    qint64 importStarted_ = 0;
    std::vector<QProcess*> sources_;
    std::function<void()> done_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc == 3 && QByteArray(argv[1]) == "--file-source") {
        QApplication app(argc, argv);
        const QString drop = QString::fromLocal8Bit(argv[2]);
        QStringList files;
        for (const QFileInfo& file :
             QDir(dropFolder(argv[2])).entryInfoList(QDir::Files, QDir::Name))
            files << file.absoluteFilePath();
        // Above the main window, which a drop raises.
        return outsidedrag::runFileSource(app, files, sourcePlace(drop), drop + " files",
                                          Qt::WindowStaysOnTopHint);
    }
    // Pop's three tracks and one of Rock, with the empty Oldies and Zydeco beside them.
    probeprogram::writeToneLibrary(
        {{440, 10}, {550, 10}, {660, 10}, {770, 10}}, [](zuDb& db, std::int64_t r, std::size_t i) {
            db.categories(r, 0, i < 3 ? QStringLiteral("Pop") : QStringLiteral("Rock"));
            if (i == 0)
                for (const char* name : {"Oldies", "Pop", "Rock", "Zydeco"})
                    db.addCategory(QString::fromLatin1(name));
        });
    QSet<QString> first, second;
    if (!writeDropFiles(first, second)) {
        std::printf("FAILED: ffmpeg makes the MP3 files to drop\n");
        return 1;
    }
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* w = probeprogram::openWindow(program);
    if (!w) return 1;

    DroppedFileImport& dropped = FormDrops::attach(*w).droppedFiles();
    Questions questions([&](QWidget& window) {
        return Question{
            dynamic_cast<ImportWindow*>(&window) ? QStringLiteral("options") : alertText(window),
            dropped.processing(), inLibrary(first)};
    });
    DroppedFiles drops(w, QString::fromLocal8Bit(argv[0]), first, second, questions);

    auto steps = std::make_shared<Steps>();
    steps->push_back(
        {[w] {
             return QStringList{"windowactivate", "--sync", QString::number(w->winId())};
         },
         [] { return true; }, [] {}});
    categoryEdits(*steps, w, questions);
    QTimer::singleShot(
        0, [&] { probesteps::runSteps(steps, 0, [&] { drops.run([&] { app.exit(0); }); }); });
    return probeprogram::runProbe(app, program, 130000);
}
