// The event editor offscreen: each action kind reaches its trigger form through its target,
// "Add Event" checks the form in order, composes the three cells and appends the row (saved at
// once), Cancel and a cancelled target add nothing; the option rules follow the trigger and
// the action, and the pre-download suffix is written where it applies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "events/editor/EventActionWindows.h"
#include "events/editor/EventEditor.h"
#include "events/editor/EventTargetChoosers.h"
#include "events/editor/InsertUrlDialog.h"
#include "library/events/EventsList.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/selectTimeDate.h"

namespace {

// Line reports and play log lines are dropped, and a save error is kept as text instead of being
// shown. Both state questions answer false, so the list behaves as in a program that is neither
// starting nor ending.
class EditorListHost : public events::EventsListHostDefaults {
  public:
    void reportLine(const QString&) override {}
    void playLogLine(const QString&) override {}
    void showSaveError(const QString& text) override { saveErrors << text; }
    bool startingUp() override { return false; }
    bool quitting() override { return false; }
    QStringList saveErrors;
};

// The other windows the editor asks, answering what a test sets.
class EditorFakeChoosers : public eventeditor::EventTargetChoosersDefaults {
  public:
    QString choosePlaylist(QWidget*) override { return playlist; }
    QString chooseEventsFile(QWidget*) override { return eventsFile; }
    QString categoryWindow(const QString&, QWidget*) override { return category; }
    QString timeDate(QWidget*) override { return time; }
    // category starts as "*cancel" and not empty, because an empty name is a real answer of the
    // category window (the none row). An empty playlist or time does stand for a cancelled window,
    // so a test that sets nothing cancels these.
    QString playlist, eventsFile, category = QStringLiteral("*cancel"), time;
};

// Messages the editor shows, kept instead of shown.
class EditorFakeMessages : public encodedecode::DialogServiceDefaults {
  public:
    void OKDialogSheet(QWidget*, const QString& message) override { messages << message; }
    QStringList messages;
};

// Every test gets its own temporary data folder, a library of one track, an empty list and a fresh
// editor. The library and its path are global to the process, so SetUp and TearDown must stay a
// matched pair.
class EventEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        previous = encodedecode::libpath();
        encodedecode::setLibpath(data.path());
        QDir(data.path()).mkdir(QStringLiteral("Events"));
        auto db = std::make_unique<zuDb>();
        // This must stay the first record: the Insert Track test opens record 1 and expects this
        // title, artist and path, and 99 counts as outside the library.
        const auto r = db->newRecord();
        db->title(r, 0, QStringLiteral("Song"));
        db->artist(r, 0, QStringLiteral("Artist"));
        db->filepath(r, 0, QStringLiteral("/music/song.mp3"));
        // The record is filled before this line because the move hands the database over and
        // leaves db null.
        zuDbMod::setZuData(std::move(db));
        editor = std::make_unique<EventEditor>(list);
    }
    void TearDown() override {
        // The editor was built on the list and works with the library, so it goes first, while
        // both still exist.
        editor.reset();
        zuDbMod::setZuData(nullptr);
        encodedecode::setLibpath(previous);
    }

    // Opens the form for a kind and fills the time trigger.
    void openBreakAt(const QString& time) {
        // An ASSERT in a helper leaves only the helper, not the calling test. Insert Break needs
        // no target, so no chooser is asked; -1 is passed for every kind but Insert Track, which
        // takes a record number.
        ASSERT_TRUE(editor->prepare(TR::TRInsertBreak(), -1));
        // The same editor serves many openings in one test, so the trigger is chosen again here
        // and one left by an earlier round cannot carry over.
        editor->TypeTime()->setChecked(true);
        editor->Time()->setText(time);
    }
    // Reads the file on disk and not the rows in memory, which is what proves that the row was
    // saved. A file that cannot be opened gives an empty text, so a contains() check fails
    // plainly.
    QString savedFile() {
        QFile file(list.eventsFile().absoluteFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The Insert URL window answers with this address once the editor shows it.
    void answerUrl(const QString& url) {
        InsertUrlDialog& window = editor->actionWindows().insertUrlWindow();
        // Call this before prepare(): that call waits inside the Insert URL window, and the zero
        // timer fires once its event loop runs. The address is captured by value because answerUrl
        // has returned by then, and with the window as context the timer is dropped if the window
        // goes.
        QTimer::singleShot(0, &window, [&window, url] {
            window.EditField1()->setText(url);
            window.PushButton1()->click();
        });
    }

    // Members are destroyed in reverse order, so the order here matters: the host stands before
    // the list that refers to it, and each fake before the seam that points at it.
    QTemporaryDir data;
    QString previous;
    EditorListHost host;
    events::EventsList list{host};
    EditorFakeChoosers choosers;
    ScopedSeam<eventeditor::EventTargetChoosers> choosersSeam{&choosers};
    EditorFakeMessages messages;
    ScopedSeam<encodedecode::DialogService> messagesSeam{&messages};
    std::unique_ptr<EventEditor> editor;
};

}  // namespace

TEST_F(EventEditorTest, AddEventAppendsTheTickedRowAndSavesAtOnce) {
    QSignalSpy added(editor.get(), &EventEditor::eventAdded);
    openBreakAt(QStringLiteral("08:00"));
    editor->ContinueButt()->click();
    ASSERT_EQ(list.rows().size(), 1u);
    const events::EventRow& row = list.rows()[0];
    EXPECT_TRUE(row.enabled);
    EXPECT_EQ(row.time, QStringLiteral("08:00"));
    EXPECT_EQ(row.event, QStringLiteral("Insert Break"));
    EXPECT_TRUE(row.options.isEmpty());
    // The saved line separates its cells with a tab, the time first and the event next.
    EXPECT_TRUE(savedFile().contains(QStringLiteral("08:00\tInsert Break")));
    ASSERT_EQ(added.count(), 1);
    // The signal carries the index of the new row, which is 0 for the first one.
    EXPECT_EQ(added.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add Event \u201CInsert Break\u201D"));
    EXPECT_EQ(editor->height(), 476);
}

// prepare() returns false when the target is missing, and the form is then not to be used. The
// fakes are left at their starting answers, so the category window cancels and no playlist comes
// back.
TEST_F(EventEditorTest, CancelAndCancelledTargetsAddNothing) {
    openBreakAt(QStringLiteral("08:00"));
    editor->Cancel()->click();
    EXPECT_TRUE(list.rows().empty());
    EXPECT_FALSE(editor->prepare(TR::TRInsertCategory(), -1)) << "the category window cancelled";
    EXPECT_FALSE(editor->prepare(TR::TROpenPlaylistOrSchedule(), -1)) << "no playlist chosen";
    EXPECT_FALSE(editor->prepare(QStringLiteral("No such kind"), -1));
    EXPECT_FALSE(editor->prepare(TR::TRInsertTrack(), 99)) << "a record outside the library";
    EXPECT_TRUE(list.rows().empty());
}

// Escape and Ctrl+. press Cancel wherever the focus stands in the shown form; a period alone
// is typed. A form that does not answer is ended after a while and the test fails.
TEST_F(EventEditorTest, EscapeAndControlPeriodPressCancel) {
    // The first round sends Ctrl+. and the second Escape; the key is derived from the modifier.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
        const Qt::Key key = modifiers == Qt::NoModifier ? Qt::Key_Escape : Qt::Key_Period;
        QSignalSpy cancels(editor->Cancel(), &QPushButton::clicked);
        QString typed;
        // dialog() blocks until the form closes, so the typing is queued beforehand and runs
        // inside its event loop. Capturing this round's locals by reference holds because dialog()
        // returns before they go out of scope.
        QTimer::singleShot(0, editor.get(), [&] {
            editor->TypeTime()->setChecked(true);
            editor->Time()->setText(QStringLiteral("08:00"));
            editor->Time()->setFocus();
            QTest::keyClick(editor->Time(), Qt::Key_Period);
            // Read before the cancelling key is sent, so it holds "08:00." from the lone period;
            // the form still being there to take the next key shows that the period did not close
            // it.
            typed = editor->Time()->text();
            QTest::keyClick(editor->Time(), key, modifiers);
        });
        // Keeps a form that ignores the key from hanging the run. 99 is neither Accepted nor
        // Rejected, so the result check below fails. The editor is the timer's context, so a timer
        // still pending ends with it.
        QTimer::singleShot(5000, editor.get(), [this] { editor->done(99); });
        editor->dialog(TR::TRInsertBreak(), -1);
        // Counting clicked shows that the key went through the Cancel button; a dialog that merely
        // closed itself would also give Rejected, but with a count of 0.
        EXPECT_EQ(cancels.count(), 1) << key;
        EXPECT_EQ(editor->result(), QDialog::Rejected) << key;
        EXPECT_TRUE(typed.endsWith(QLatin1Char('.'))) << "a period alone is typed";
        EXPECT_TRUE(list.rows().empty());
    }
}

TEST_F(EventEditorTest, ChecksRunInOrderAndLeaveTheFormOpen) {
    struct CheckCase {
        const char* name;
        std::function<void(EventEditor&)> fill;
        QString message;
    };
    const CheckCase cases[] = {
        {"no time", [](EventEditor& e) { e.Time()->clear(); }, TR::TRPleaseSetATimeAnd_orDate_()},
        // An event whose time the scheduler cannot read would never fire.
        {"a word for a time", [](EventEditor& e) { e.Time()->setText(QStringLiteral("soon")); },
         TR::TRPleaseSetATimeAnd_orDate_()},
        {"a day that names none",
         [](EventEditor& e) { e.Time()->setText(QStringLiteral("10:30, Someday")); },
         TR::TRPleaseSetATimeAnd_orDate_()},
        {"every 0 minutes",
         [](EventEditor& e) {
             e.TypeEvery()->setChecked(true);
             e.TimeEvery()->setText(QStringLiteral("0"));
         },
         TR::TRPleaseEnterAValidValue()},
        {"every 0 tracks",
         [](EventEditor& e) {
             e.TypeSegues()->setChecked(true);
             e.TimeSegues()->clear();
         },
         TR::TRPleaseEnterAValidValue()},
        {"no minutes past",
         [](EventEditor& e) {
             e.TypePast()->setChecked(true);
             e.TimePast()->clear();
         },
         TR::TRPleaseEnterAValidValue()},
        {"no category",
         [](EventEditor& e) {
             e.TypeCategory()->setChecked(true);
             e.category()->clear();
         },
         TR::TRPleaseSelectACategory_()},
        {"a category that would break the file's line",
         [](EventEditor& e) {
             e.TypeCategory()->setChecked(true);
             // Cells in the events file are separated by tabs, so a tab inside the name would
             // split the time cell in two when the line is read back.
             e.category()->setText(QStringLiteral("A\tB"));
         },
         TR::TRPleaseEnterAValidValue()},
        {"no port code",
         [](EventEditor& e) {
             e.TypePortTrigger()->setChecked(true);
             e.PortTrigger()->clear();
         },
         TR::TRPleaseEnterAValidValue()},
    };
    for (const auto& c : cases) {
        // Emptied each round so that the comparison below can demand exactly one message: the
        // first failed check must stop the others from speaking as well.
        messages.messages.clear();
        openBreakAt(QStringLiteral("08:00"));
        // The form is complete and valid before this call, so the message that follows belongs to
        // the one thing the case spoils.
        c.fill(*editor);
        editor->ContinueButt()->click();
        EXPECT_EQ(messages.messages, QStringList{c.message}) << c.name;
        EXPECT_TRUE(list.rows().empty()) << c.name;
    }
}

TEST_F(EventEditorTest, TriggerCellsFollowTheChosenTrigger) {
    struct TriggerCase {
        std::function<void(EventEditor&)> fill;
        QString cell;
    };
    const TriggerCase cases[] = {
        {[](EventEditor& e) { e.Time()->setText(QStringLiteral(" 10:30, Mon/Wed/Fri ")); },
         QStringLiteral(" 10:30, Mon/Wed/Fri ")},
        {[](EventEditor& e) { e.Time()->setText(QStringLiteral("9:05 PM, 2027-01-04")); },
         QStringLiteral("9:05 PM, 2027-01-04")},
        {[](EventEditor& e) {
             // The field is never left here, so composing the cell has to bring the text into
             // shape itself: 75 is held to 59, and zero seconds are not written, which gives
             // ":59".
             e.TypePast()->setChecked(true);
             e.TimePast()->setText(QStringLiteral("75"));  // Return while still typed
         },
         QStringLiteral(":59 Past the hour")},
        {[](EventEditor& e) {
             e.TypePast()->setChecked(true);
             // Seconds other than zero are kept and padded: "07:3" becomes ":07:03".
             e.TimePast()->setText(QStringLiteral("07:3"));
         },
         QStringLiteral(":07:03 Past the hour")},
        {[](EventEditor& e) {
             e.TypeEvery()->setChecked(true);
             // The period goes into the cell as typed, leading zeros included.
             e.TimeEvery()->setText(QStringLiteral("007"));
         },
         QStringLiteral("Every 007 min.")},
        {[](EventEditor& e) {
             e.TypeSegues()->setChecked(true);
             e.TimeSegues()->setText(QStringLiteral("3"));
         },
         QStringLiteral("Every 3 segues")},
        {[](EventEditor& e) { e.TypePlaylistEnds()->setChecked(true); },
         QStringLiteral("When Playlist ends")},
        {[](EventEditor& e) { e.TypeStartup()->setChecked(true); }, QStringLiteral("At Startup")},
        {[](EventEditor& e) {
             e.TypeCategory_MouseUp();  // the first click selects and flips to After
             // The leading blank belongs to the name, so the cell has two blanks after the colon.
             e.category()->setText(QStringLiteral(" A Heavy"));
         },
         QStringLiteral("After Category:  A Heavy")},
        {[](EventEditor& e) {
             e.TypePortTrigger()->setChecked(true);
             e.PortTrigger()->setText(QStringLiteral("GO"));
         },
         QStringLiteral("Port Trigger: GO")},
    };
    for (const auto& c : cases) {
        openBreakAt(QStringLiteral("08:00"));
        c.fill(*editor);
        editor->ContinueButt()->click();
        // Guards the back() below on the first round. If a later row is refused, back() still
        // gives the previous round's cell, so the comparison fails there, and so does the count
        // after the loop.
        ASSERT_FALSE(list.rows().empty())
            << c.cell.toStdString() << ": " << messages.messages.join("; ").toStdString();
        EXPECT_EQ(list.rows().back().time, c.cell);
    }
    EXPECT_EQ(list.rows().size(), std::size(cases));
}

TEST_F(EventEditorTest, MinutesPastFieldKeepsItsShape) {
    // The mask works on text still being typed: it puts the colon after the second digit and drops
    // what goes beyond four digits. It checks no range; that is left to normalTimePast.
    EXPECT_EQ(EventEditor::maskedTimePast(QStringLiteral("123")), QStringLiteral("12:3"));
    EXPECT_EQ(EventEditor::maskedTimePast(QStringLiteral("12345")), QStringLiteral("12:34"));
    const struct {
        const char* typed;
        const char* normal;
    } cases[] = {{"5", "05:00"},  {"7:3", "07:03"},   {"75", "59:00"},   {"12:99", "12:59"},
                 {"ab", "00:00"}, {"1:2:3", "01:02"}, {"75:80", "59:59"}};
    // Each part is padded to two digits and held to 59, a missing or unreadable part becomes 00,
    // and a third part is dropped. So "75:80" gives "59:59" and "1:2:3" gives "01:02".
    for (const auto& c : cases)
        EXPECT_EQ(EventEditor::normalTimePast(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.normal));
    // Setting the text is enough to run the mask, so the field itself applies it whenever its text
    // changes.
    editor->TimePast()->setText(QStringLiteral("1234"));
    EXPECT_EQ(editor->TimePast()->text(), QStringLiteral("12:34"));
}

TEST_F(EventEditorTest, OptionBoxesKeepToTheSixCombinations) {
    openBreakAt(QStringLiteral("08:00"));
    // Resuming makes sense only for a track that was interrupted, so ticking resume ticks
    // interrupt too, and clearing interrupt clears resume.
    editor->resumeTrack()->setChecked(true);
    EXPECT_TRUE(editor->interruptCurrentTrack()->isChecked());
    editor->interruptCurrentTrack()->setChecked(false);
    EXPECT_FALSE(editor->resumeTrack()->isChecked());
    // Block and prioritize exclude each other, and the box ticked last wins, in either order.
    editor->blockEvents()->setChecked(true);
    editor->prioritizeEvent()->setChecked(true);
    EXPECT_FALSE(editor->blockEvents()->isChecked());
    editor->blockEvents()->setChecked(true);
    EXPECT_FALSE(editor->prioritizeEvent()->isChecked());
    editor->interruptCurrentTrack()->setChecked(true);
    editor->ContinueButt()->click();
    // With interrupt and block both ticked, the cell holds the two signs in that order, followed
    // by the words of the block option alone.
    EXPECT_EQ(list.rows().back().options, QStringLiteral("\u270B\U0001F6AB") + TR::TRBlockEvents());

    openBreakAt(QStringLiteral("09:00"));
    // The block tick of the previous row is cleared explicitly, so that the cell below is made by
    // resume alone.
    editor->blockEvents()->setChecked(false);
    editor->resumeTrack()->setChecked(true);
    editor->ContinueButt()->click();
    // Ticking resume has ticked interrupt as well, yet only the resume sign and word are written:
    // resume already implies the interruption.
    EXPECT_EQ(list.rows().back().options, QStringLiteral("\u23EE\uFE0F") + TR::TRResume());
}

TEST_F(EventEditorTest, OptionRulesFollowTriggerAndAction) {
    ASSERT_TRUE(editor->prepare(TR::TRInsertBreak(), -1));
    editor->TypeStartup()->setChecked(true);
    EXPECT_FALSE(editor->resumeTrack()->isEnabled()) << "no resume at start-up";
    EXPECT_TRUE(editor->interruptCurrentTrack()->isEnabled());
    // Changing the trigger in the open form must work the option rules out afresh. With segues
    // interrupt is off while prioritize stays, and going back to a time below brings resume back.
    editor->TypeSegues()->setChecked(true);
    EXPECT_FALSE(editor->interruptCurrentTrack()->isEnabled());
    EXPECT_TRUE(editor->prioritizeEvent()->isEnabled());
    editor->TypeTime()->setChecked(true);
    EXPECT_TRUE(editor->resumeTrack()->isEnabled());
    EXPECT_FALSE(editor->PreDownloadOn()->isEnabled()) << "not an Insert URL row";

    choosers.playlist = QStringLiteral("Playlist: Morning");
    ASSERT_TRUE(editor->prepare(TR::TROpenPlaylistOrSchedule(), -1));
    // The editor puts only "Open " before the chooser's answer, so the answer must carry its own
    // "Playlist: " part.
    EXPECT_EQ(editor->myevent(), QStringLiteral("Open Playlist: Morning"));
    EXPECT_FALSE(editor->resumeTrack()->isEnabled()) << "an opened playlist is not resumed";

    choosers.playlist = QStringLiteral("Randomized Playlist: Night");
    // For this kind the chooser's answer is a randomized playlist. The boxes must be cleared as
    // well as disabled, or an earlier tick could still reach the options cell.
    ASSERT_TRUE(editor->prepare(TR::TRStartAmbientPlaylist(), -1));
    // A switch action offers no option at all, whatever the trigger.
    for (QCheckBox* box : {editor->interruptCurrentTrack(), editor->prioritizeEvent(),
                           editor->blockEvents(), editor->resumeTrack()}) {
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
    }
}

TEST_F(EventEditorTest, InsertUrlCarriesThePredownloadWhereItApplies) {
    // The blanks around this address are there to be trimmed; the event text below has none. Each
    // answer serves one opening, so answerUrl is called again before every prepare() of this kind.
    answerUrl(QStringLiteral(" https://example.com/news/top.mp3 "));
    ASSERT_TRUE(editor->prepare(TR::TRInsertURL(), -1));
    editor->TypeEvery()->setChecked(true);
    editor->TimeEvery()->setText(QStringLiteral("30"));
    EXPECT_TRUE(editor->PreDownloadOn()->isEnabled());
    EXPECT_TRUE(editor->PreDownloadOn()->isChecked());
    EXPECT_EQ(editor->PreDownloadTime()->text(), QStringLiteral("5"));
    editor->ContinueButt()->click();
    // The number in brackets is the pre-download time in minutes, here the 5 that the form offered
    // by itself.
    EXPECT_EQ(list.rows().back().event,
              QStringLiteral("Insert URL: https://example.com/news/top.mp3 [5]"));

    answerUrl(QStringLiteral("https://example.com/news/top.mp3"));
    ASSERT_TRUE(editor->prepare(TR::TRInsertURL(), -1));
    editor->PreDownloadOn()->setChecked(false);
    editor->ContinueButt()->click();
    // Switching the pre-download off still writes a suffix, with 0 minutes. That differs from no
    // suffix at all, which is what a trigger or address without pre-download gets.
    EXPECT_TRUE(list.rows().back().event.endsWith(QStringLiteral(" [0]")));

    answerUrl(QStringLiteral("https://example.com/news/top.mp3"));
    ASSERT_TRUE(editor->prepare(TR::TRInsertURL(), -1));
    // One minute over the limit. The refusal leaves the form open, and the steps below go on with
    // it and its 21 minutes.
    editor->PreDownloadTime()->setText(QStringLiteral("21"));
    editor->ContinueButt()->click();
    EXPECT_EQ(messages.messages.last(), TR::TRPleaseLimitPre_downloadTimeTo20MinutesOrLess_());
    editor->TypeSegues()->setChecked(true);
    editor->TimeSegues()->setText(QStringLiteral("3"));
    EXPECT_FALSE(editor->PreDownloadOn()->isEnabled());
    messages.messages.clear();
    // Taken before the click, because rows from the earlier steps are already in the list.
    const std::size_t rows = list.rows().size();
    editor->ContinueButt()->click();
    EXPECT_EQ(messages.messages, QStringList{TR::TRPleaseLimitPre_downloadTimeTo20MinutesOrLess_()})
        << "the shown minutes are checked whatever the trigger";
    EXPECT_EQ(list.rows().size(), rows);
    // 20 is the highest value accepted, so the same form now goes through.
    editor->PreDownloadTime()->setText(QStringLiteral("20"));
    editor->ContinueButt()->click();
    EXPECT_EQ(list.rows().back().event,
              QStringLiteral("Insert URL: https://example.com/news/top.mp3"))
        << "no suffix with a trigger that is no time";

    // Left at 25 by a cancelled address event, the hidden row refuses no other event.
    answerUrl(QStringLiteral("https://example.com/news/top.mp3"));
    ASSERT_TRUE(editor->prepare(TR::TRInsertURL(), -1));
    editor->PreDownloadTime()->setText(QStringLiteral("25"));
    editor->Cancel()->click();
    messages.messages.clear();
    openBreakAt(QStringLiteral("08:00"));
    editor->ContinueButt()->click();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(u'/').toStdString();
    EXPECT_EQ(list.rows().back().event, QStringLiteral("Insert Break"));

    answerUrl(QStringLiteral("icy://radio.example.com:8000/"));
    ASSERT_TRUE(editor->prepare(TR::TRInsertURL(), -1));
    editor->TypeTime()->setChecked(true);
    editor->Time()->setText(QStringLiteral("10:00"));
    // The trigger is a clock time, which would allow a pre-download, so it is the address that
    // rules it out here.
    EXPECT_FALSE(editor->PreDownloadOn()->isEnabled()) << "a stream is never fetched ahead";
    editor->ContinueButt()->click();
    EXPECT_EQ(list.rows().back().event,
              QStringLiteral("Insert URL: icy://radio.example.com:8000/"));
}

// A category goes in as the category window chose it, a leading blank included (" A Heavy"
// is a category of its own), and so does the empty choice of the none row.
TEST_F(EventEditorTest, InsertCategoryTakesTheNameAsChosen) {
    // Only "*cancel" means cancelled, so prepare() must succeed for the empty name too; the event
    // then ends with the blank after the colon.
    for (const QString& chosen : {QStringLiteral(" A Heavy"), QString()}) {
        choosers.category = chosen;
        ASSERT_TRUE(editor->prepare(TR::TRInsertCategory(), -1));
        EXPECT_EQ(editor->myevent(), QStringLiteral("Insert Category: ") + chosen);
    }
}

TEST_F(EventEditorTest, InsertTrackKeepsTheTrackFileBesideItsText) {
    ASSERT_TRUE(editor->prepare(TR::TRInsertTrack(), 1));
    EXPECT_EQ(editor->myevent(), QStringLiteral("Insert Track: Song Artist"));
    editor->TypeTime()->setChecked(true);
    editor->Time()->setText(QStringLiteral("12:00"));
    editor->ContinueButt()->click();
    ASSERT_EQ(list.rows().size(), 1u);
    // The event text holds only title and artist, which need not single out one file, so the path
    // travels in a cell of its own.
    EXPECT_EQ(list.rows()[0].spare5, QStringLiteral("/music/song.mp3"));
}

// A file of the Events folder is named; any other file is written by its colon path, which
// the switch finds again.
TEST_F(EventEditorTest, SwitchEventsNamesAFileOfTheEventsFolderAndGivesOthersTheirPath) {
    // The test never creates this file: the path alone decides the name, with the folder and the
    // extension taken off.
    choosers.eventsFile = data.path() + QStringLiteral("/Events/Night.evn");
    ASSERT_TRUE(editor->prepare(TR::TRSwitchEventsList(), -1));
    EXPECT_EQ(editor->myevent(), QStringLiteral("Switch Events: Night"));
    QTemporaryDir elsewhere;
    const QString night = elsewhere.filePath(QStringLiteral("Night.evn"));
    // The file name is the same on purpose. Written as plain "Night" it would mean the one in the
    // Events folder, so only the full path tells them apart.
    choosers.eventsFile = night;
    ASSERT_TRUE(editor->prepare(TR::TRSwitchEventsList(), -1));
    const QString colonPath = encodedecode::ClassicPath(QFileInfo(night));
    EXPECT_TRUE(colonPath.endsWith(QLatin1String(":Night.evn"))) << colonPath.toStdString();
    EXPECT_EQ(editor->myevent(), QStringLiteral("Switch Events: ") + colonPath);
    EXPECT_TRUE(messages.messages.isEmpty());
    // The round trip matters because the stored text is all that a later switch has to find the
    // file by.
    EXPECT_EQ(encodedecode::ZuGetFolderItem(colonPath).absoluteFilePath(), night);
}

TEST_F(EventEditorTest, CategoryButtonAndPickerFillTheirFields) {
    editor->prepare(TR::TRInsertBreak(), -1);
    const QString direction = editor->TypeCategory()->text();
    choosers.category = QStringLiteral("Jazz");
    // Set writes the chosen name and selects the category trigger, but must not flip Before and
    // After as a click on the radio button does.
    editor->PushButton1_Action();
    EXPECT_EQ(editor->category()->text(), QStringLiteral("Jazz"));
    EXPECT_TRUE(editor->TypeCategory()->isChecked());
    EXPECT_EQ(editor->TypeCategory()->text(), direction) << "the Set button keeps the direction";
    choosers.category = QStringLiteral("*cancel");
    editor->PushButton1_Action();
    EXPECT_EQ(editor->category()->text(), QStringLiteral("Jazz"));

    // Filling the field from code does not select the time trigger, so the category stays chosen
    // and the cancelled picker can be seen to leave both alone.
    editor->Time()->setText(QStringLiteral("07:00"));
    editor->setTimeDate_Action();  // cancelled picker
    EXPECT_EQ(editor->Time()->text(), QStringLiteral("07:00"));
    EXPECT_TRUE(editor->TypeCategory()->isChecked()) << "a cancelled picker chooses nothing";
    choosers.time = QStringLiteral("10:30, Mon/Wed/Fri");
    editor->setTimeDate_Action();
    EXPECT_EQ(editor->Time()->text(), QStringLiteral("10:30, Mon/Wed/Fri"));
    EXPECT_TRUE(editor->TypeTime()->isChecked());
}

TEST_F(EventEditorTest, EachClickOnTheCategoryButtonFlipsItsDirectionOnce) {
    editor->prepare(TR::TRInsertBreak(), -1);
    editor->show();
    const QString before = TR::TRBeforeCategory_col(), after = TR::TRAfterCategory_col();
    const QString first = editor->TypeCategory()->text();
    // A real mouse click passes through the button's own toggling and the editor's mouse-up
    // handling together, so a flip wired to both would cancel itself out and show here.
    QTest::mouseClick(editor->TypeCategory(), Qt::LeftButton);
    EXPECT_TRUE(editor->TypeCategory()->isChecked());
    EXPECT_EQ(editor->TypeCategory()->text(), first == before ? after : before);
    // The button is already checked now, so its checked state does not change, yet the direction
    // must still flip back.
    QTest::mouseClick(editor->TypeCategory(), Qt::LeftButton);
    EXPECT_EQ(editor->TypeCategory()->text(), first);
    EXPECT_TRUE(editor->TypeCategory()->isChecked());
    editor->Cancel()->click();
    EXPECT_FALSE(editor->isVisible());
}

// The Set button with the program's own picker: the operator chooses 09:30 on Monday,
// Wednesday and Friday (clicked out of order), and the event added carries that time.
TEST_F(EventEditorTest, TheRealPickerSetsTheEventsTime) {
    eventeditor::EventTargetDialogs dialogs;
    // Replaces the fixture's fake for this test only. It is declared after the dialogs it points
    // at, so it is gone before they are.
    ScopedSeam<eventeditor::EventTargetChoosers> real{&dialogs};
    openBreakAt(QStringLiteral("07:00"));
    bool answered = false;
    // setTimeDate_Action() blocks while the picker is open, so the answer is queued first. The
    // locals captured by reference outlive that call.
    QTimer::singleShot(0, [&] {
        auto* picker = dynamic_cast<selectTimeDate*>(QApplication::activeModalWidget());
        if (!picker) return;
        picker->TheTime()->setTime(QTime(9, 30));
        picker->daysEvery()->click();
        // Day 1 is Monday, so these are Friday, Monday and Wednesday; the text must come out in
        // week order, not in click order.
        for (int day : {5, 1, 3}) picker->day(day)->click();
        // Set only when the picker was found, so a missing or different modal window is reported
        // by the ASSERT below and not as a wrong time.
        answered = true;
        picker->okButton()->click();
    });
    editor->setTimeDate_Action();
    ASSERT_TRUE(answered) << "the picker was not shown";
    EXPECT_EQ(editor->Time()->text(), QStringLiteral("09:30, Mon/Wed/Fri"));
    editor->ContinueButt()->click();
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows()[0].time, QStringLiteral("09:30, Mon/Wed/Fri"));

    // Cancel (Escape) leaves the field as it was.
    openBreakAt(QStringLiteral("07:00"));
    QTimer::singleShot(0, [] {
        if (QWidget* picker = QApplication::activeModalWidget())
            QTest::keyClick(picker, Qt::Key_Escape);
    });
    editor->setTimeDate_Action();
    EXPECT_EQ(editor->Time()->text(), QStringLiteral("07:00"));
}
