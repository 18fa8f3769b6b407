// The event engine in the main window: the Events switch sets and clears the scheduler's
// guard, runs the URL pre-download timer and keeps the computer awake while on, a due Insert Track
// row puts the library's track into the on-air playlist, and the editor's questions go to the
// program's windows while the engine lives.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_activity.h"
#include "core/encodedecode_state.h"
#include "events/editor/EventEditor.h"
#include "events/editor/EventTargetChoosers.h"
#include "library/seams/CategoryEditorUi.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"
#include "mainwindow/rules/FormRules.h"

namespace {

// Gives each test a real main window over a temporary library folder with three tracks. The
// library path, preferences and track data are program-wide, so the order of set-up and tear-down
// matters.
class EventsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::setLibpath(dir.path());
        prefs = std::make_unique<ZuPreferences>(QDir(dir.path()).filePath("prefs.ini"));
        prefs->Init();
        // Only a raw pointer is handed over and the fixture keeps ownership, so TearDown must put
        // the saved one back before prefs is destroyed.
        encodedecode::setZuPrefs(prefs.get());
        auto db = std::make_unique<zuDb>();
        // The tests count on record numbers matching the song numbers: "Song 2" is record 2, with
        // the file /music/2.mp3.
        for (int i = 1; i <= 3; ++i) {
            const auto r = db->newRecord();
            db->title(r, 0, QStringLiteral("Song %1").arg(i));
            db->artist(r, 0, QStringLiteral("Artist"));
            db->filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(i));
        }
        zuDbMod::setZuData(std::move(db));
        window = std::make_unique<form1>();
    }
    void TearDown() override {
        // The window goes first, while the track data and preferences it was built on are still in
        // place.
        window.reset();
        zuDbMod::setZuData(nullptr);
        encodedecode::setZuPrefs(savedPrefs);
        encodedecode::setLibpath(savedLibpath);
    }

    QTemporaryDir dir;
    // These initializers run when the fixture is constructed, before SetUp replaces the values, so
    // they hold what TearDown must restore.
    QString savedLibpath = encodedecode::libpath();
    ZuPreferences* savedPrefs = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    std::unique_ptr<form1> window;
};

}  // namespace

TEST_F(EventsWindowTest, TheSwitchGuardsThePassAndADueRowInsertsItsTrack) {
    events::EventScheduler& scheduler = window->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 59, 58));
    scheduler.setClockForTesting([&] { return now; });
    ZuList& playlist = *window->cPlaylist()->list();
    playlist.deleteAllRows(false);
    for (std::int64_t r : {1, 3}) playlist.addRow(r, false);
    // Record 1 becomes the playing row and record 3 the only waiting one, so cueCount() starts at
    // 1 and an insertion raises it to 2.
    playlist.cueOffset = 1;
    scheduler.list().rows().push_back({true,
                                       QStringLiteral("10:00"),
                                       QStringLiteral("Insert Track: Song 2 Artist"),
                                       {},
                                       {},
                                       {},
                                       {},
                                       {}});

    window->rules().setEventsEnable(true);
    EXPECT_TRUE(window->eventEngine().preDownloadTimer().isActive());
    EXPECT_TRUE(encodedecode::activityHeld(encodedecode::Activities::Events))
        << "the computer stays awake while events are on";
    window->rules().setEventsEnable(false);
    EXPECT_TRUE(scheduler.guardSet());
    EXPECT_FALSE(window->eventEngine().preDownloadTimer().isActive());
    EXPECT_FALSE(encodedecode::activityHeld(encodedecode::Activities::Events));
    // The clock reaches the row's 10:00 with the switch off. The pass is called directly, so only
    // the guard can hold the row back.
    now = now.addSecs(2);
    scheduler.EventsRun(events::kHeartbeatPass);
    EXPECT_EQ(playlist.cueCount(), 1) << "no event while the switch is off";
    // Back to 09:59:58, so the switch goes on before the row's time and the next step reaches
    // 10:00 with the guard clear.
    now = now.addSecs(-2);
    window->rules().setEventsEnable(true);
    EXPECT_FALSE(scheduler.guardSet());

    now = now.addSecs(2);
    scheduler.EventsRun(events::kHeartbeatPass);
    // This must hold before positions 1 and 2 are read. The inserted record 2 then stands ahead of
    // record 3, which moved down one place.
    ASSERT_EQ(playlist.cueCount(), 2);
    EXPECT_EQ(playlist.CuedRecord(1), 2);
    EXPECT_EQ(playlist.CuedRecord(2), 3);
    EXPECT_FALSE(scheduler.guardSet());
}

TEST_F(EventsWindowTest, TheEditorsRowFiresAndFindsItsTrackByItsFile) {
    events::EventScheduler& scheduler = window->eventEngine().scheduler();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 59, 59));
    scheduler.setClockForTesting([&] { return now; });
    ZuList& playlist = *window->cPlaylist()->list();
    playlist.deleteAllRows(false);
    for (std::int64_t r : {1, 3}) playlist.addRow(r, false);
    playlist.cueOffset = 1;

    EventEditor& editor = window->eventEngine().editor();
    // The editor is opened on record 2, and the row's text is built from that record's title and
    // artist.
    ASSERT_TRUE(editor.prepare(TR::TRInsertTrack(), 2));
    editor.TypeTime()->setChecked(true);
    editor.Time()->setText(QStringLiteral("10:00"));
    // Continue puts the finished row straight into the scheduler's own list, so no separate
    // hand-over is needed before the pass.
    editor.ContinueButt()->click();
    ASSERT_EQ(scheduler.list().rows().size(), 1u);
    EXPECT_EQ(scheduler.list().rows()[0].event, QStringLiteral("Insert Track: Song 2 Artist"));
    // Another track now reads the same: the row still names its own file.
    zuDbMod::zuData().title(1, 0, QStringLiteral("Song 2"));

    window->rules().setEventsEnable(true);
    now = now.addSecs(1);
    scheduler.EventsRun(events::kHeartbeatPass);
    ASSERT_EQ(playlist.cueCount(), 2);
    // After the retitling, records 1 and 2 both read "Song 2 Artist" and only their files differ.
    // Getting 2 shows that the file decided, not the first match by text.
    EXPECT_EQ(playlist.CuedRecord(1), 2);
}

TEST_F(EventsWindowTest, TheEditorsCategoryQuestionGoesToTheCategoryEditor) {
    // Notes the mode of each question and gives a fixed answer, so the test sees both that the
    // editor asked and what it did with the reply.
    struct Chooser final : CategoryEditorUiDefaults {
        QStringList modes;
        QString catdialog(const QString& mode, std::int64_t, const QString&) override {
            modes << mode;
            return QStringLiteral("Jazz/Blues");
        }
    } chooser;
    // The seam is given the chooser's address, so it is declared after the chooser and destroyed
    // before it.
    ScopedSeam<CategoryEditorUi> categories(&chooser);
    EventEditor& editor = window->eventEngine().editor();
    // The question is asked and answered within this call, so its effects can be checked at once:
    // the answer fills the category field and selects the category type.
    editor.PushButton1_Action();
    EXPECT_EQ(chooser.modes, QStringList{QStringLiteral("Add Event")});
    EXPECT_EQ(editor.category()->text(), QStringLiteral("Jazz/Blues"));
    EXPECT_TRUE(editor.TypeCategory()->isChecked());

    // Once the window is gone its questions are cancelled again.
    window.reset();
    // The editor went with the window, so the seam is asked directly and the reference above must
    // not be used any more.
    EXPECT_EQ(Seam<eventeditor::EventTargetChoosers>::get().categoryWindow({}, nullptr),
              QStringLiteral("*cancel"));
    // Still one question, although the test's chooser is in place: the cancelled one never got as
    // far as the category editor.
    EXPECT_EQ(chooser.modes.size(), 1);
}
