// The main window's lists and panes on the program as main() builds it, under a real X server
// and a window manager (openbox), driven by xdotool's pointer and keys:
// - a search of the whole library typed into the library's search field, then the Category,
//   Open Playlist or Requests button pressed: the field closes (its text box, its border and
//   its menu icon go) and the keys go to a list;
// - a preview started with the Preview button and stopped in the track editor, by its play
//   button or by its Cancel: the Preview button goes dark and the strip empties; the
//   editor's own preview then played and stopped, its bar set: the intro's Mark takes the
//   bar's place and the strip stays idle;
// - the ambient video list's menu of a stream's row offers what it offers for every row;
// - a row of the ambient list dragged above the playing row: the row played next is the one
//   after the playing row;
// - a file the library holds, dragged from another program onto the schedule, goes in
//   without the administration login; dragged with a new file, and the login asked for the
//   new one refused, it goes in all the same and the new file stays out.
// Run by run_drag.sh with --wm; exit status 0 when every step held.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/KelvaraApplication.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/edit1.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/SchedulerPage.h"
#include "preferences/admin/AdminModeHost.h"
#include "preferences/admin/Enterpass.h"
#include "support/ToneStation.h"
#include "xvfb/OutsideDrag.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"

namespace {

using probesteps::check;
using probesteps::clickAt;
using probesteps::clickInWindow;
using probesteps::Step;
using Steps = std::vector<Step>;
using Index = std::int64_t;

QStringList nothing() { return {"sleep", "0"}; }
QStringList keys(const char* k) { return {"key", "--clearmodifiers", QString::fromLatin1(k)}; }

// Steps of the program's own doing between the operator's, and a wait.
void then(Steps& steps, std::function<void()> act) {
    steps.push_back({nothing, [] { return true; }, std::move(act)});
}
void pause(Steps& steps, const char* seconds) {
    steps.push_back({[seconds] {
                         return QStringList{"sleep", QString::fromLatin1(seconds)};
                     },
                     [] { return true; }, [] {}});
}

// The tones of the library, by title, and its stream.
Index recordTitled(const QString& title) {
    zuDb& db = zuDbMod::zuData();
    for (Index r = 1; r <= db.recordCount(); ++r)
        if (db.title(r, 0) == title) return r;
    return 0;
}

// ---- The search field ----

void searchFieldCloses(Steps& steps, form1* w, ZuButtonMod::ZuButton* button, const char* name,
                       const char* view) {
    ZuSearchField* field = w->cLibrary()->header()->search();
    steps.push_back({[w, field] { return clickInWindow(w, field); },
                     [field] { return field->input()->hasFocus(); }, [] {}});
    steps.push_back({[] {
                         return QStringList{"type", "--delay", "60", "Tone"};
                     },
                     [w] { return w->cLibrary()->ViewName() == TR::TRSearch(); }, [] {}});
    // The panes take a new view only a second after the last.
    pause(steps, "1.3");
    steps.push_back(
        {[w, button] { return clickInWindow(w, button); },
         [field] { return field->input()->isHidden(); },
         [w, field, name, view] {
             const QString what = QStringLiteral("%1 during a search of the whole library: ")
                                      .arg(QString::fromLatin1(name));
             const QWidget* keys = QApplication::focusWidget();
             check(field->input()->isHidden() && field->input()->text().isEmpty(),
                   what + QStringLiteral("the field's text box closes"));
             check(field->MagImage()->pdf == QLatin1String("iSearch"),
                   what + QStringLiteral("the magnifier shows no menu"));
             check(keys && keys != field->input() && keys->isVisible(),
                   what + QStringLiteral("the keys go to a shown control, ") +
                       (keys ? QString::fromLatin1(keys->metaObject()->className())
                             : QStringLiteral("none")));
             check(w->currentView.compare(QLatin1String(view), Qt::CaseInsensitive) == 0,
                   what + QStringLiteral("the view is ") + w->currentView);
         }});
    pause(steps, "1.3");
    then(steps, [w] { FormLibraryPanes::attach(*w).swapLeftDisplay("library", true, true); });
    pause(steps, "1.3");
}

// ---- The preview strip ----

bool stripIdle(const form1* w) {
    return w->eplay == 0 && !w->previewbutt()->value() && w->ptext()->text().isEmpty() &&
           !w->pmovestop()->isVisible();
}

// The editor's own preview played and stopped with its play button, its bar then set with a
// click: the intro's Mark takes the bar's place, which the editor's track stays cued at, and
// the main window's strip stays idle.
void ownPreviewStoppedInTheEditor(Steps& steps, form1* w, const std::function<edit1*()>& editor) {
    const auto slotPosition = [] {
        MyPlayer* slot = avengine::host().player(EditorPreviewPlayer::kIndex);
        return slot ? slot->GetPosition() : -1;
    };
    const auto barSeconds = [editor] {
        return editor() ? editor()->CurrentPos->value() / 100.0 : 0;
    };
    // The page of the intro's row.
    steps.push_back({[editor] {
                         edit1* e = editor();
                         if (!e || e->imark->isVisible()) return nothing();
                         for (int page = 0; page < e->TabPanel1->count(); ++page)
                             if (e->TabPanel1->widget(page)->isAncestorOf(e->imark))
                                 return clickAt(
                                     e->tabs->mapToGlobal(e->tabs->tabRect(page).center()), 1);
                         return nothing();
                     },
                     [editor] { return editor() && editor()->imark->isVisible(); }, [] {}});
    steps.push_back(
        {[editor] { return editor() ? clickInWindow(editor(), editor()->movestart) : nothing(); },
         [w] { return w->eplay > 0; }, [] {}});
    pause(steps, "1");
    steps.push_back(
        {[editor] { return editor() ? clickInWindow(editor(), editor()->movestart) : nothing(); },
         [w] { return stripIdle(w); },
         [w] {
             check(stripIdle(w), QStringLiteral("the editor's own preview stopped by "
                                                "its play button: the strip is idle"));
         }});
    steps.push_back(
        {[editor] {
             edit1* e = editor();
             if (!e) return nothing();
             ZuKnob* bar = e->CurrentPos;
             return clickAt(bar->mapToGlobal(QPoint(bar->width() * 3 / 5, bar->height() / 2)), 1);
         },
         [=] { return barSeconds() > 1 && std::abs(slotPosition() - barSeconds()) < 0.05; },
         [] {}});
    steps.push_back(
        {[editor] { return editor() ? clickInWindow(editor(), editor()->imark) : nothing(); },
         [w] { return w->eplay > 0; },
         [=] {
             const QString intro = editor() ? editor()->intro->text() : QString();
             const double marked = QString(intro).remove(u':').toDouble();
             check(std::abs(marked - barSeconds()) < 0.15,
                   QStringLiteral("the intro's Mark after the editor's stop takes the bar's place "
                                  "%1 s: %2 (the player at %3 s)")
                       .arg(barSeconds())
                       .arg(intro)
                       .arg(slotPosition()));
             check(!w->previewbutt()->value() && w->ptext()->text().isEmpty(),
                   QStringLiteral("... the main window's strip stays idle"));
         }});
}

void previewStoppedInTheEditor(Steps& steps, form1* w, bool byCancel) {
    ZuList* library = w->cLibrary()->list();
    const auto editor = [w]() -> edit1* {
        FormEditor* form = FormEditor::of(*w);
        return form && form->editorMade() && form->editor().isVisible() ? &form->editor() : nullptr;
    };
    // The second row: the library lists the stream first.
    steps.push_back({[library] { return clickAt(probesteps::rowOnScreen(*library, 2), 1); },
                     [w] { return w->currentSelectedRecord > 0; }, [] {}});
    steps.push_back({[w] { return clickInWindow(w, w->previewbutt()); },
                     [w] { return w->eplay > 0 && w->previewbutt()->value(); },
                     [w] { check(w->eplay > 0, QStringLiteral("the Preview button previews")); }});
    steps.push_back(
        {[library] {
             return probesteps::editFromTheTrackMenu(probesteps::rowOnScreen(*library, 2));
         },
         [editor] { return editor() != nullptr; },
         [editor, w] {
             check(editor() != nullptr && w->eplay > 0,
                   QStringLiteral("the track menu's Edit opens the editor, the preview playing"));
         }});
    const QString what = byCancel ? QStringLiteral("a preview stopped by the editor's Cancel: ")
                                  : QStringLiteral(
                                        "a preview stopped by the editor's play "
                                        "button: ");
    if (byCancel) {
        steps.push_back(
            {[editor] { return editor() ? clickInWindow(editor(), editor()->cancel) : nothing(); },
             [editor] { return editor() == nullptr; }, [] {}});
    } else {
        steps.push_back({[editor] {
                             return editor() ? clickInWindow(editor(), editor()->movestart)
                                             : nothing();
                         },
                         [w] { return w->eplay == 0; }, [] {}});
    }
    steps.push_back({nothing, [w] { return stripIdle(w); },
                     [w, what] {
                         check(!w->previewbutt()->value(),
                               what + QStringLiteral("the Preview button goes dark"));
                         check(w->ptext()->text().isEmpty() && !w->pmovestop()->isVisible(),
                               what + QStringLiteral("the strip empties, ") + w->ptext()->text());
                     }});
    if (byCancel) return;
    ownPreviewStoppedInTheEditor(steps, w, editor);
    steps.push_back(
        {[] { return keys("Escape"); }, [editor] { return editor() == nullptr; }, [] {}});
}

// ---- The ambient list ----

QPoint ambientRow(AmbientListBox& list, int row) {
    const QRect cell = list.visualRect(list.model()->index(row, AmbientPlaylistControl::TitleCell));
    return list.viewport()->mapToGlobal(cell.center());
}

QString title(AmbientListBox& list, int row) {
    return list.Cell(row, AmbientPlaylistControl::TitleCell);
}

QStringList column(AmbientListBox& list, int cell) {
    QStringList texts;
    for (int row = 0; row < list.RowCount(); ++row) texts << list.Cell(row, cell);
    return texts;
}

void ambientList(Steps& steps, form1* w) {
    AmbientPlaylistControl& pane = FormAmbient::of(*w)->pane();
    AmbientListBox& list = *pane.avList();
    auto place = std::make_shared<QRect>();
    steps.push_back(
        {[w] { return clickInWindow(w, w->avViewButt()); },
         [&pane, place] {
             const QRect now(pane.mapToGlobal(QPoint()), pane.size());
             const bool still = pane.avList()->isVisible() && now == *place && now.width() > 100;
             *place = now;
             return still;
         },
         [&pane] {
             for (const char* t : {"Tone 440", "Tone 550", "Tone 660", "Tone 770", "Live Stream"})
                 pane.AddRow(recordTitled(QString::fromLatin1(t)), false);
         }});
    pause(steps, "0.5");
    // The stream's row: its menu offers every entry that a file's row offers.
    steps.push_back(
        {[&list] { return clickAt(ambientRow(list, 4), 3); },
         [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
         [] {
             QStringList offered;
             if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                 for (const QAction* a : menu->actions())
                     if (a->isVisible() && !a->isSeparator()) offered << a->objectName();
             const QStringList expected = {"TrackEdit",
                                           "TrackPreview",
                                           "TrackNoteRequest",
                                           "TrackEditCategories",
                                           "TrackShowHistory",
                                           "TrackShowFile",
                                           "TrackRemovefromRequests",
                                           "TrackRemovefromLibrary"};
             check(offered == expected,
                   QStringLiteral("a stream's row in the ambient list offers every entry: ") +
                       offered.join(u' '));
         }});
    steps.push_back({[] { return keys("Escape"); },
                     [] { return QApplication::activePopupWidget() == nullptr; }, [] {}});

    // The first row plays; the third is dragged above it.
    const Index first = recordTitled(QStringLiteral("Tone 440"));
    const Index second = recordTitled(QStringLiteral("Tone 550"));
    steps.push_back({[&list] {
                         const QPoint at = ambientRow(list, 0);
                         return QStringList{"mousemove",
                                            "--sync",
                                            QString::number(at.x()),
                                            QString::number(at.y()),
                                            "sleep",
                                            "0.3",
                                            "click",
                                            "--repeat",
                                            "2",
                                            "--delay",
                                            "80",
                                            "1"};
                     },
                     [&pane, first] { return pane.running() && pane.playRecord == first; },
                     [] {
                         // The video window the play opened, out of the way of the list.
                         AVEngine& video = avengine::host();
                         video.setGeometry(QRect(QPoint(2, 640), video.size()));
                     }});
    pause(steps, "0.5");
    // The drag runs while the next step waits for its drop, held over the list until the list
    // has answered where it would land.
    auto answers = std::make_shared<std::unique_ptr<outsidedrag::DragAnswers>>();
    then(steps, [&list, answers] {
        *answers = std::make_unique<outsidedrag::DragAnswers>(list);
        const QPoint from = ambientRow(list, 2);
        const QRect top = list.visualRect(list.model()->index(0, 0));
        const QPoint to(from.x(), list.viewport()->mapToGlobal(top.topLeft()).y() + 3);
        outsidedrag::dragWithPointer(
            from, to, answers->get(), [] { return true; }, 0, [] {});
    });
    steps.push_back(
        {nothing, [&list] { return title(list, 0) == QLatin1String("Tone 660"); },
         [&pane, &list] {
             check(title(list, pane.cuePos) == QLatin1String("Tone 440") &&
                       list.Cell(pane.cuePos, AmbientPlaylistControl::PositionCell).endsWith(u'>'),
                   QStringLiteral("dragged above it, the playing row stays the "
                                  "row played from: row %1 of %2")
                       .arg(pane.cuePos + 1)
                       .arg(column(list, AmbientPlaylistControl::TitleCell)
                                .join(QStringLiteral(", "))));
         }});
    steps.push_back({nothing, [&pane, first] { return pane.playRecord != first; },
                     [&pane, second] {
                         check(pane.playRecord == second,
                               QStringLiteral("the track played next is the one after the "
                                              "playing row: ") +
                                   zuDbMod::zuData().title(pane.playRecord, 0));
                         pane.PlayStop();
                     }});
}

// ---- The schedule ----

// Where the other program's window offers its file: clear of the preferences, which stand
// above the other windows.
const QRect kSourcePlace(1060, 770, 200, 110);

bool loginShown() { return probesteps::shownWindow<Enterpass>() != nullptr; }

// What follows a drop on the schedule: the page, its rows before the drop, and the step that
// ends the case (the other program closed, administration mode back on).
using AfterDrop =
    std::function<void(::SchedulerPage& page, int before, std::function<void()> finished)>;

// Files dragged from another program onto the schedule with the administration mode off;
// `after` runs once a row has come or the login is asked for.
void dropOntoTheSchedule(const QStringList& files, const QString& self, AfterDrop after,
                         std::function<void()> done) {
    Seam<encodedecode::PreferencesService>::get().showMe(TR::TRScheduler(), false);
    Seam<AdminModeHost>::get().setAdminMode(false);
    auto* source = new QProcess(qApp);
    source->start(self, QStringList{QStringLiteral("--file-source")} + files);
    const auto schedule = []() -> ::SchedulerPage* {
        auto* preferences = probesteps::shownWindow<prefs::PreferencesWindow>();
        return preferences ? preferences->scheduler().heldSchedule() : nullptr;
    };
    const auto finished = [=] {
        source->kill();
        source->waitForFinished(2000);
        Seam<AdminModeHost>::get().setAdminMode(true);
        done();
    };
    outsidedrag::whenReady(
        [=] {
            return schedule() && schedule()->schedule()->isVisible() &&
                   !xdriver::windows(QStringLiteral("^file source$")).isEmpty();
        },
        [=] {
            ::SchedulerPage* page = schedule();
            if (!page) {
                check(false, QStringLiteral("the Scheduler page shows"));
                return finished();
            }
            const int before = page->rows().count();
            QWidget* list = page->schedule()->viewport();
            auto answers = std::make_shared<outsidedrag::DragAnswers>(*list);
            const QPoint to = list->mapToGlobal(list->rect().center());
            outsidedrag::dragWithPointer(
                kSourcePlace.center(), to, answers.get(),
                [=] { return page->rows().count() > before || loginShown(); }, 30000,
                [=] {
                    (void)answers;  // the drag reads them until its drop is done: kept to here
                    after(*page, before, finished);
                });
        },
        20000);
}

// A file the library holds dragged from another program onto the schedule, with the
// administration mode off: in without a login.
void heldFileOntoTheSchedule(const QString& held, const QString& self, std::function<void()> done) {
    dropOntoTheSchedule(
        {held}, self,
        [](::SchedulerPage& page, int before, std::function<void()> finished) {
            const bool asked = loginShown();
            check(!asked, QStringLiteral("a file the library holds, dropped on the "
                                         "schedule, asks for no login"));
            if (asked) xdriver::key(QStringLiteral("Escape"));
            const int now = page.rows().count();
            check(now == before + 1 &&
                      page.rows().row(now - 1).text.contains(QLatin1String("Tone 440")),
                  QStringLiteral("... and goes in as its track: %1 rows").arg(now));
            finished();
        },
        done);
}

// A file the library holds and a new one dragged together from another program onto the
// schedule, the administration mode off: the login asked for the new file is refused with
// Escape, and the held file goes in all the same, the new one staying out of the library.
void heldAndNewFilesWithTheLoginRefused(const QString& held, const QString& fresh,
                                        const QString& self, std::function<void()> done) {
    const auto records = std::make_shared<std::int64_t>(zuDbMod::zuData().recordCount());
    dropOntoTheSchedule(
        {fresh, held}, self,
        [records](::SchedulerPage& page, int before, std::function<void()> finished) {
            const auto end = [&page, before, records, finished] {
                const int now = page.rows().count();
                check(now == before + 1 &&
                          page.rows().row(now - 1).text.contains(QLatin1String("Tone 440")),
                      QStringLiteral("with the login refused, the held file goes in as its "
                                     "track all the same: %1 rows")
                          .arg(now));
                check(zuDbMod::zuData().recordCount() == *records && !loginShown(),
                      QStringLiteral("... and the new file stays out of the library"));
                finished();
            };
            check(loginShown(),
                  QStringLiteral("a new file dropped with a held one asks for the login"));
            if (!loginShown()) return end();
            xdriver::key(QStringLiteral("Escape"));
            outsidedrag::whenReady([&page, before] { return page.rows().count() > before; }, end,
                                   10000);
        },
        done);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc >= 3 && QByteArray(argv[1]) == "--file-source") {
        QApplication app(argc, argv);
        QStringList files;
        for (int i = 2; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
        return outsidedrag::runFileSource(app, files, kSourcePlace, QStringLiteral("file source"));
    }
    // Five tones of twelve seconds, each played to its end; the last record is made a stream,
    // whose address ends in "/".
    probeprogram::writeToneLibrary({{440, 12}, {550, 12}, {660, 12}, {770, 12}, {880, 12}},
                                   [](zuDb& db, std::int64_t r, std::size_t i) {
                                       // Each plays to its end.
                                       db.segueTime(r, 0, QStringLiteral("native"));
                                       if (i != 4) return;
                                       db.title(r, 0, QStringLiteral("Live Stream"));
                                       db.filepath(r, 0,
                                                   QStringLiteral("http://127.0.0.1:9/live/"));
                                   });
    const QString held = QDir::homePath() + QStringLiteral("/Music/Kelvara/Music/tone440.wav");
    // A file the library does not hold.
    const QString fresh = QDir::homePath() + QStringLiteral("/Music/New/tone990.wav");
    QDir().mkpath(QFileInfo(fresh).path());
    tonestation::writeTone(fresh, 990, 5);
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    Program program;
    form1* w = probeprogram::openWindow(program);
    if (!w) return 1;

    auto steps = std::make_shared<Steps>();
    steps->push_back(
        {[w] {
             return QStringList{"windowactivate", "--sync", QString::number(w->winId())};
         },
         [] { return true; }, [] {}});
    previewStoppedInTheEditor(*steps, w, false);
    previewStoppedInTheEditor(*steps, w, true);
    ambientList(*steps, w);
    searchFieldCloses(*steps, w, w->browseCategories(), "Category", "category");
    searchFieldCloses(*steps, w, w->loadlist(), "Open Playlist", "playlists");
    searchFieldCloses(*steps, w, w->Requests2(), "Requests", "library");

    const QString self = QString::fromLocal8Bit(argv[0]);
    QTimer::singleShot(0, [&] {
        probesteps::runSteps(steps, 0, [&] {
            heldFileOntoTheSchedule(held, self, [&] {
                heldAndNewFilesWithTheLoginRefused(held, fresh, self, [&] { app.exit(0); });
            });
        });
    });
    return probeprogram::runProbe(app, program, 230000);
}
