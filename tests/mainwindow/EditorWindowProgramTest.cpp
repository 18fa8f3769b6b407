// The track editor's own window as the program opens it, driven with the pointer and keys as
// Qt delivers them: the preview's forward button held with the pointer resting on it steps on
// by the program's repeat pace, the editor opened again after a Cancel on its Options page
// leaves no field with the keyboard, so that typing reaches none of its values, a Save after
// the edited track went on air keeps the play the program recorded meanwhile, and the times of
// a track of an hour or more are shown, played and saved whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/HeldButtonRepeat.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/encodedecode_paths.h"
#include "decks/Controler.h"
#include "editor/EditorControls.h"
#include "editor/edit1.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/Program.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "platform/TickClock.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "support/ModalWatch.h"
#include "support/ScopedFrontWindow.h"
#include "support/ShownProgram.h"
#include "support/ToneStation.h"
#include "support/WaitUntil.h"

namespace {

// A silent mono WAV of `seconds`, its samples left to the file system as a hole: a recorded
// show of an hour or two without the disk space of one.
void writeLongSilence(const QString& path, quint32 seconds) {
    const quint32 rate = 8000, bytes = rate * 2 * seconds;
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
               u32(rate * 2) + u16(2) + u16(16) + "data" + u32(bytes));
    ASSERT_TRUE(file.resize(44 + qint64(bytes)));
}

class EditorWindowProgram : public ShownProgram {
  protected:
    void SetUp() override {
        ShownProgram::SetUp();
        if (HasFatalFailure()) return;
        window = window_;
        front.emplace(window);
        zuDb& db = zuDbMod::zuData();
        const QString path = QDir(data_.path()).filePath(QStringLiteral("tone.wav"));
        tonestation::writeTone(path, 440, 60);
        record = db.newRecord();
        db.title(record, 0, QStringLiteral("Tone"));
        db.filepath(record, 0, encodedecode::ClassicPath(QFileInfo(path)));
        db.segueTime(record, 0, QStringLiteral("00:55.00"));
        db.sortDatabase(-1);
        side = FormEditor::of(*window);
        ASSERT_NE(side, nullptr);
        side->editor().runModal = [](edit1& w) { w.show(); };
    }
    edit1& openEditor() {
        window->currentSelectedRecord = record;
        EXPECT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
        edit1& editor = side->editor();
        editor.activateWindow();
        QApplication::setActiveWindow(&editor);
        EXPECT_TRUE(waitUntil([&] { return editor.isVisible() && editor.windowHandle(); }, 30000));
        return editor;
    }
    static double previewPosition() {
        MyPlayer* p = avengine::host().player(5);
        return p ? p->GetPosition() : -1;
    }

    form1* window = nullptr;
    std::optional<ScopedFrontWindow> front;
    FormEditor* side = nullptr;
    std::int64_t record = 0;
};

TEST_F(EditorWindowProgram, HeldForwardStepsOnWhileThePointerRestsOnIt) {
    edit1& editor = openEditor();
    // At the slowest pitch the preview itself hardly moves: what moves it is the steps.
    editor.pitch->setText(QStringLiteral("-99"));
    platform::ManualTickClock clock(500000);
    QWindow* handle = editor.windowHandle();
    const QPoint at = editor.moveforward->mapTo(&editor, editor.moveforward->rect().center());

    // The press starts the preview and steps 5 s on; nothing moves the pointer after it.
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitUntil([] { return previewPosition() >= 4.9; }, 30000))
        << "the press left the preview at " << previewPosition();
    // The look that comes every tick, before the repeat's 15 ticks have passed.
    HeldButtonRepeat* repeat = nullptr;
    for (QObject* child : editor.moveforward->children())
        if (auto* r = dynamic_cast<HeldButtonRepeat*>(child)) repeat = r;
    ASSERT_NE(repeat, nullptr);
    ASSERT_TRUE(repeat->looking());
    repeat->held();
    EXPECT_LT(previewPosition(), 9) << "a step before the repeat's 15 ticks had passed";
    clock.advance(16);
    EXPECT_TRUE(waitUntil([] { return previewPosition() >= 9.9; }, 30000))
        << "the resting pointer did not repeat: the preview stands at " << previewPosition();
    clock.advance(16);
    EXPECT_TRUE(waitUntil([] { return previewPosition() >= 14.9; }, 30000))
        << "the second repeat did not come: " << previewPosition();
    const double released = previewPosition();

    // Let go, it steps no more: the look ends.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    clock.advance(32);
    EXPECT_TRUE(waitUntil([&] { return !repeat->looking(); }, 30000)) << "the look runs on";
    EXPECT_LT(previewPosition(), released + 4) << "a step after the button was let go";
    editor.cancel_click();
}

TEST_F(EditorWindowProgram, OpenedAgainAfterACancelOnOptionsNoFieldTakesTheTyping) {
    zuDb& db = zuDbMod::zuData();
    const std::int64_t level = db.volumeLevel(record, 0);
    edit1& editor = openEditor();
    editor.tabs->setCurrentIndex(1);  // Options
    ASSERT_TRUE(waitUntil([&] { return editor.volset->isVisible(); }, 30000));
    QTest::mouseClick(editor.volset, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), editor.volset);
    QTest::mouseClick(editor.cancel, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !editor.isVisible(); }, 30000));

    openEditor();
    EXPECT_EQ(editor.tabs->currentIndex(), 1) << "the editor reopens on the page last shown";
    const QString volume = editor.volset->text();
    QWidget* focused = QApplication::focusWidget();
    EXPECT_NE(focused, editor.volset) << "the Volume field kept the keyboard";
    QTest::keyClicks(focused ? focused : &editor, QStringLiteral("Take 5"));
    EXPECT_EQ(editor.volset->text(), volume);
    ModalWatch noQuestion;  // the save asks nothing of this record
    editor.save->click();
    editor.ButtonClickTimer_Action();
    EXPECT_EQ(db.volumeLevel(record, 0), level);
    EXPECT_TRUE(noQuestion.seen.isEmpty()) << noQuestion.seen.join(u'|').toStdString();
}

// The track cued next goes on air while its editor is open: the play count and the date the
// play log stamps are the program's, and a Save writes the operator's edit and keeps them.
TEST_F(EditorWindowProgram, ASaveAfterTheTrackWentOnAirKeepsThePlay) {
    zuDb& db = zuDbMod::zuData();
    db.playcount(record, 0, QStringLiteral("4"));
    db.lastPlay(record, 0, QStringLiteral("1/2/21 10:00 AM"));
    window->cPlaylist()->list()->insertRows({record}, 1, {QString()}, false);
    window->cueNext(true);
    edit1& editor = openEditor();
    ASSERT_EQ(editor.playcount->text(), QStringLiteral("4"));
    editor.album->setText(QStringLiteral("Typed while it played"));

    Menu& menu = Menu::instance();
    menu.enableItems();
    QAction* start = menu.item(QStringLiteral("PlaylistStartPlaylist"));
    ASSERT_TRUE(start && start->isEnabled());
    start->trigger();
    ASSERT_TRUE(waitUntil([&] { return window->currentPlayingRecord == record; }, 20000));
    ASSERT_TRUE(waitUntil(
        [&] {
            return db.playcount(record, 0) == QLatin1String("5") &&
                   db.lastPlay(record, 0) != QLatin1String("1/2/21 10:00 AM");
        },
        20000))
        << "the play was not recorded: " << db.playcount(record, 0).toStdString() << ", "
        << db.lastPlay(record, 0).toStdString();
    const QString played = db.lastPlay(record, 0);

    editor.save->click();
    editor.ButtonClickTimer_Action();
    EXPECT_EQ(db.album(record, 0), QStringLiteral("Typed while it played"));
    EXPECT_EQ(db.playcount(record, 0), QStringLiteral("5"));
    EXPECT_EQ(db.lastPlay(record, 0), played);

    // A count the operator types is the operator's to set.
    openEditor();
    editor.playcount->setText(QStringLiteral("12"));
    editor.save->click();
    editor.ButtonClickTimer_Action();
    EXPECT_EQ(db.playcount(record, 0), QStringLiteral("12"));
    EXPECT_EQ(db.lastPlay(record, 0), played);
}

// Where the editor reads a number, typing a word leaves only the digits: the deck's "Top"
// line, the tempo and the pitch never read a word as 0.
TEST_F(EditorWindowProgram, WordsAreRefusedWhereANumberIsRead) {
    edit1& editor = openEditor();
    const struct {
        EditorField* field;
        int page;
        const char* typed;
        const char* kept;
    } cases[] = {
        {editor.highestChart, 0, "xy", ""}, {editor.highestChart, 0, "1x2", "12"},
        {editor.bpm, 1, "fast", ""},        {editor.bpm, 1, "12a8.5", "128.5"},
        {editor.pitch, 1, "up", ""},        {editor.pitch, 1, "-2.5%", "-2.5%"},
        {editor.year, 0, "199x", "199"},    {editor.volset, 1, "loud", ""},
        {editor.intro, 1, "soon", ""},      {editor.intro, 1, ":07.5s", ":07.5"},
    };
    for (const auto& c : cases) {
        editor.tabs->setCurrentIndex(c.page);
        ASSERT_TRUE(waitUntil([&] { return c.field->isVisible(); }, 30000)) << c.typed;
        QTest::mouseClick(c.field, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), c.field) << c.typed;
        c.field->selectAll();
        QTest::keyClick(c.field, Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        EXPECT_EQ(c.field->text().toStdString(), c.kept) << c.typed;
    }
    editor.highestChart->setText(QStringLiteral("7"));
    editor.bpm->setText(QStringLiteral("96.0"));
    editor.save->click();
    editor.ButtonClickTimer_Action();
    zuDb& db = zuDbMod::zuData();
    EXPECT_EQ(db.highestChart(record, 0), QStringLiteral("7"));
    EXPECT_EQ(db.bpm(record, 0), QStringLiteral("96.0"));
}

// A track of an hour or more (a DJ mix, a recorded show) may store its times with hours, or
// with three minute digits: the editor shows them whole as minutes and seconds, saved untouched
// they stay as they were, the cue-in's Play starts the preview there, and a segue stepped once
// is saved a hundredth on, not as a time of about a minute.
TEST_F(EditorWindowProgram, TimesOfAnHourOrMoreAreShownPlayedAndSavedWhole) {
    zuDb& db = zuDbMod::zuData();
    const QString path = QDir(data_.path()).filePath(QStringLiteral("show.wav"));
    writeLongSilence(path, 6600);
    db.filepath(record, 0, encodedecode::ClassicPath(QFileInfo(path)));
    const struct {
        const char *cuein, *segue;                           // as stored
        const char *cueinShown, *segueShown, *segueStepped;  // in the editor
        double cueinSeconds, segueSeconds;
    } cases[] = {
        {"00:01:05.00", "01:02:03.45", "01:05.00", "62:03.45", "62:03.46", 65, 3723.45},
        {"100:00.45", "01:45:00.00", "100:00.45", "105:00.00", "105:00.01", 6000.45, 6300},
    };
    platform::ManualTickClock clock(500000);
    // A save that refuses a time says so in a message box over the editor: noted, answered.
    QStringList refusals;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            refusals << box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    answer.start(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segue);
        db.cueinTime(record, 0, QString::fromLatin1(c.cuein));
        db.segueTime(record, 0, QString::fromLatin1(c.segue));
        edit1& editor = openEditor();
        EXPECT_EQ(editor.cuein->text().toStdString(), c.cueinShown);
        EXPECT_EQ(editor.segtime()->text().toStdString(), c.segueShown);
        editor.save->click();
        editor.ButtonClickTimer_Action();
        EXPECT_EQ(db.cueinTime(record, 0).toStdString(), c.cuein);
        EXPECT_EQ(db.segueTime(record, 0).toStdString(), c.segue);

        openEditor();
        editor.tabs->setCurrentIndex(1);  // Options
        ASSERT_TRUE(waitUntil([&] { return editor.cuecheck->isVisible(); }, 30000));
        QTest::mouseClick(editor.cuecheck, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return previewPosition() >= c.cueinSeconds - 0.05; }, 30000))
            << "the cue-in's Play started the preview at " << previewPosition();
        EXPECT_LT(previewPosition(), c.cueinSeconds + 5);
        QTest::mouseClick(editor.cuecheck, Qt::LeftButton);  // stops it
        clock.advance(10);
        QTest::mouseClick(editor.segtimeArrows->upButton(), Qt::LeftButton);
        EXPECT_EQ(editor.segtime()->text().toStdString(), c.segueStepped);
        editor.save->click();
        editor.ButtonClickTimer_Action();
        EXPECT_NEAR(db.segueTimeSeconds(record, 0), c.segueSeconds + 0.01, 1e-6);
        EXPECT_NEAR(db.cueinTimeSeconds(record, 0), c.cueinSeconds, 1e-6);
        EXPECT_NEAR(db.lengthSeconds(record, 0), c.segueSeconds + 0.01 - c.cueinSeconds, 1e-6);
    }
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'|').toStdString();
}

}  // namespace
