// The editor's per-action windows offscreen: each composes its action text on Continue and
// gives nothing on Cancel; the URL window checks the address's form, the volume window keeps
// slider and field together and refuses a level that is no number, the track window resolves
// drops against the library, the import window composes source and category.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "controls/ZuListDrag.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "events/editor/AdjustVolumeDialog.h"
#include "events/editor/EventActionWindows.h"
#include "events/editor/EventTargetChoosers.h"
#include "events/editor/ImportActionDialog.h"
#include "events/editor/InsertTrackDialog.h"
#include "events/editor/InsertUrlDialog.h"
#include "events/editor/OnOffActionDialog.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "platform/Seam.h"
#include "support/MusicAppDrag.h"
#include "tools/ImportProgress.h"

namespace {

// Runs the editor's action windows against a two-record library, with the message, alert, category
// chooser and import progress services replaced by classes that record what is asked and hand back
// preset answers. The fixture puts these in place through scoped seams before a test body runs, so
// a test sets an answer first, works the window, and then reads both the window's result and the
// recorded calls. Handlers are either called directly or reached by real clicks and keys. Where a
// window runs its own blocking loop, the input is queued by a timer beforehand and takes effect
// once that loop turns.
class ActionWindowMessages : public encodedecode::DialogServiceDefaults {
  public:
    void OKDialogSheet(QWidget*, const QString& message) override { messages << message; }
    QString selectFolder(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        // The preset path is returned whatever title or start folder was asked for. An empty
        // string plays the part of a cancelled chooser, so tests clear it to cancel.
        return folder;
    }
    QStringList messages;
    QString folder;
};

// Alerts are kept in a list apart from the sheet messages, so a test can tell by which of the two
// services a window spoke.
class ActionWindowAlerts : public encodedecode::AlertServiceDefaults {
  public:
    void dialog(const QString& message) override { alerts << message; }
    QStringList alerts;
};

class ActionWindowChoosers : public eventeditor::EventTargetChoosersDefaults {
  public:
    QString categoryWindow(const QString& mode, QWidget*) override {
        // The mode is noted before the answer goes back, which lets a test check both that the
        // chooser was opened and for what purpose.
        modes << mode;
        return answer;
    }
    // A test that expects categories back has to set this before it triggers the chooser, because
    // the value is read at the moment of the call.
    QString answer = QStringLiteral("*cancel");
    QStringList modes;
};

// Reports that no import is running and ignores the progress figures. Just the hiding is counted,
// as that is what the drop test checks.
class ActionWindowProgress : public ImportProgress {
  public:
    bool ImportInProgress() override { return false; }
    void hideme() override { ++hidden; }
    void updateProgressMax(int) override {}
    void updateProgress(int) override {}
    int hidden = 0;
};

// Each service object is declared directly before the seam that points to it. Members are
// destroyed in reverse order, so a seam is gone before its object is; swapping a pair would leave
// the seam with a dangling pointer for a moment. The members exist before SetUp and outlast
// TearDown.
class EventActionWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<zuDb>();
        // The tests rely on the loop number being the record number as well: a drop of record 2
        // has to show "Song 2" and "Album 2".
        for (int i = 1; i <= 2; ++i) {
            const auto r = db->newRecord();
            db->title(r, 0, QStringLiteral("Song %1").arg(i));
            db->artist(r, 0, QStringLiteral("Artist"));
            db->album(r, 0, QStringLiteral("Album %1").arg(i));
            db->filepath(r, 0, QStringLiteral("/music/%1.mp3").arg(i));
        }
        // Ownership passes to the module and the local pointer is null from here on. Tests that
        // change the library reach it through zuDbMod::zuData().
        zuDbMod::setZuData(std::move(db));
    }
    // Takes the library away again, so changes such as added categories or rewritten file paths do
    // not reach the next test.
    void TearDown() override { zuDbMod::setZuData(nullptr); }

    ActionWindowMessages messages;
    ScopedSeam<encodedecode::DialogService> messagesSeam{&messages};
    ActionWindowAlerts alerts;
    ScopedSeam<encodedecode::AlertService> alertsSeam{&alerts};
    ActionWindowChoosers choosers;
    ScopedSeam<eventeditor::EventTargetChoosers> choosersSeam{&choosers};
    ActionWindowProgress progress;
    ScopedSeam<ImportProgress> progressSeam{&progress};
};

}  // namespace

TEST_F(EventActionWindowsTest, InsertUrlChecksTheAddressForm) {
    const struct {
        const char* text;
        const char* url;  // null: refused
    } cases[] = {
        {"  https://example.com/a.mp3  ", "https://example.com/a.mp3"},
        {"HTTPS://Example.com/A.mp3", "HTTPS://Example.com/A.mp3"},
        {"file:///srv/news.mp3", "file:///srv/news.mp3"},
        {"icy://radio.example.com:8000/", "icy://radio.example.com:8000/"},
        {"example.com/a.mp3", nullptr},
        {"://example.com", nullptr},
        {"rtsp://example.com/live", nullptr},
        {"listen at http://example.com", nullptr},
    };
    // An accepted address comes back without its outer spaces but with its upper and lower case
    // untouched, and the error stays empty. For a refused one just the error text is checked, so
    // the returned string is left open here.
    for (const auto& c : cases) {
        QString error;
        const QString url = InsertUrlDialog::checkedUrl(QString::fromLatin1(c.text), &error);
        if (c.url) {
            EXPECT_EQ(url, QString::fromLatin1(c.url)) << c.text;
            EXPECT_TRUE(error.isEmpty()) << c.text;
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.text;
        }
    }
    InsertUrlDialog window;
    window.EditField1()->setText(QStringLiteral("   "));
    EXPECT_FALSE(window.PushButton1()->isEnabled());
    // The trailing line break is removed as the text goes in, and the cursor ends behind the last
    // of the 25 characters, so typing can go on from there.
    window.EditField1()->setText(QStringLiteral("https://example.com/a.mp3\n"));
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral("https://example.com/a.mp3"));
    EXPECT_EQ(window.EditField1()->cursorPosition(), window.EditField1()->text().size());
    EXPECT_TRUE(window.PushButton1()->isEnabled());
    // A break inside would split the row the address is stored in.
    window.EditField1()->setText(QStringLiteral("\r\nhttps://example.com/a\nb.mp3\r\n"));
    // Breaks at either end vanish, while the one inside becomes a single space: "/a\nb.mp3" turns
    // into "/a b.mp3".
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral("https://example.com/a b.mp3"));
    // A refused address keeps the window open with the text as typed.
    window.EditField1()->setText(QStringLiteral(" smb://share/a.mp3"));
    // The handler is called without the window's loop running, so a refusal shows as one recorded
    // message and an unchanged field. The leading space is still there, which proves that checking
    // does not rewrite a refused text.
    window.PushButton1_Action();
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral(" smb://share/a.mp3"));
    // dialog() blocks until the window closes, so the typing and the click are queued first and
    // run inside its loop. Queued after the call, they would never get their turn.
    QTimer::singleShot(0, &window, [&window] {
        window.EditField1()->setText(QStringLiteral(" https://example.com/b.mp3 "));
        window.PushButton1()->click();
    });
    EXPECT_EQ(window.dialog(), QStringLiteral("https://example.com/b.mp3"));
    // The same window is used a second time and cancelled. The earlier result must not come back,
    // yet the field still holds the accepted address, now in its trimmed form.
    QTimer::singleShot(0, &window, [&window] { window.PushButton2()->click(); });
    EXPECT_TRUE(window.dialog().isEmpty());
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral("https://example.com/b.mp3"))
        << "the field keeps the last address";
}

// The slider has three steps to the percent, so 100% stands at 300 and 75% at 225. The test goes
// through the ways a level can change: a click on the track, a drag, typed text, and typed text
// that is out of range or no number.
TEST_F(EventActionWindowsTest, AdjustVolumeKeepsSliderAndFieldTogether) {
    AdjustVolumeDialog window;
    window.show();
    // The mouse events below go to the native window handle, which needs a shown window. Waiting
    // for the exposure stops the test here rather than letting the clicks miss.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    window.PushButton1_Action();
    EXPECT_EQ(window.actionText(), QStringLiteral("Adjust Volume: 100%"));
    // A click on the slider's track moves it, and the field follows.
    QSlider* slider = window.Slider1();
    // The point lies 8 pixels in from the slider's left edge at half its height. It is mapped to
    // window coordinates because the events are sent to the window, which then finds the slider
    // under the point as for a real click.
    const QPoint track = slider->mapTo(&window, QPoint(8, slider->height() / 2));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, track);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, track);
    // Without this guard a click that did nothing would pass the next checks too, as 300 / 3 also
    // gives the "100%" the field started with.
    ASSERT_LT(slider->value(), 300);
    // Integer division drops the part below a whole percent, in the same way as the field does.
    const QString clicked = QString::number(slider->value() / 3) + u'%';
    EXPECT_EQ(window.EditField1()->text(), clicked);
    window.PushButton1_Action();
    EXPECT_EQ(window.actionText(), QStringLiteral("Adjust Volume: ") + clicked)
        << "Continue saved another level than the one shown";
    // Dragged to 200: the field shows the whole percentage, and the slider follows it.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, track);
    // The value changes between press and release, so it counts as a drag. 200 / 3 is cut to 66,
    // and the slider then moves back to 66 * 3 = 198 to agree with the field. Without the press
    // the field would be left alone.
    slider->setValue(200);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, track);
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral("66%"));
    EXPECT_EQ(slider->value(), 198);
    // Typed text stays as typed; with no button down the slider's change leaves it alone.
    window.EditField1()->setText(QStringLiteral("75"));
    EXPECT_EQ(slider->value(), 225);
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral("75"));
    // A level above the top is brought down to it in the field as well as on the slider: 150
    // becomes "100%" and 300.
    window.EditField1()->setText(QStringLiteral("150"));
    EXPECT_EQ(window.EditField1()->text(), QStringLiteral("100%"));
    EXPECT_EQ(window.Slider1()->value(), 300);
    // 33.5 * 3 is 100.5, which the slider holds as 100. The action text must come from the field,
    // since reading the slider back would give 33; it also keeps the typed form, with no percent
    // sign added.
    window.EditField1()->setText(QStringLiteral("33.5"));
    EXPECT_EQ(window.Slider1()->value(), 100);
    window.PushButton1_Action();
    EXPECT_EQ(window.actionText(), QStringLiteral("Adjust Volume: 33.5"));
    // No level would silence the output on air: refused, the window stays.
    for (const char* typed : {"abc", "", "-5"}) {
        // Cleared on each pass, so the comparison with a list of one proves that this very input
        // brought exactly one message.
        messages.messages.clear();
        window.EditField1()->setText(QString::fromLatin1(typed));
        window.PushButton1_Action();
        EXPECT_EQ(messages.messages, QStringList{TR::TRPleaseEnterAValidValue()}) << typed;
    }
    // Cancel empties the action text, so a caller reading it afterwards finds nothing to store.
    window.PushButton2_Action();
    EXPECT_TRUE(window.actionText().isEmpty());
}

TEST_F(EventActionWindowsTest, OnOffWindowsComposeTheirFixedTexts) {
    using Kind = OnOffActionDialog::Kind;
    struct OnOffCase {
        Kind kind;
        std::function<void(OnOffActionDialog&)> choose;
        QString text;
    };
    // The cases with an empty choose function fix the defaults of each kind: On, and for the
    // microphone also Start Playlist. The others change one setting or two and check that the rest
    // of the text stays as it was.
    const OnOffCase cases[] = {
        {Kind::MicPlayThru, [](OnOffActionDialog&) {},
         QStringLiteral("Mic Play-Thru: On and Start Playlist")},
        {Kind::MicPlayThru,
         [](OnOffActionDialog& w) {
             w.MicToggle()->setChecked(true);
             w.StopPlaylistOption()->setChecked(true);
         },
         QStringLiteral("Mic Play-Thru: Toggle and Stop Playlist")},
        {Kind::MicPlayThru, [](OnOffActionDialog& w) { w.offButton()->setChecked(true); },
         QStringLiteral("Mic Play-Thru: Off and Start Playlist")},
        {Kind::NetLogging, [](OnOffActionDialog&) {}, QStringLiteral("Net Logging: URL On")},
        {Kind::NetLogging, [](OnOffActionDialog& w) { w.offButton()->setChecked(true); },
         QStringLiteral("Net Logging: URL Off")},
        {Kind::Rules, [](OnOffActionDialog&) {}, QStringLiteral("Rules On")},
        {Kind::Rules, [](OnOffActionDialog& w) { w.offButton()->setChecked(true); },
         QStringLiteral("Rules Off")},
    };
    for (const auto& c : cases) {
        // A new window for each case keeps one case's choice from leaking into the next.
        OnOffActionDialog window(c.kind);
        c.choose(window);
        window.PushButton1_Action();
        EXPECT_EQ(window.actionText(), c.text);
    }
    OnOffActionDialog window(Kind::Rules);
    window.offButton()->setChecked(true);
    window.PushButton2_Action();
    EXPECT_TRUE(window.actionText().isEmpty());
    EXPECT_TRUE(window.offButton()->isChecked()) << "Cancel keeps the choice";
}

// The track window is light grey, except on a dark desktop, where it keeps the system's own
// window background.
TEST_F(EventActionWindowsTest, TheTrackWindowIsLightGreyUnlessTheDesktopIsDark) {
    {
        InsertTrackDialog window;
        EXPECT_TRUE(window.autoFillBackground());
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(221, 221, 221));
    }
    // The palette belongs to the whole application, so the light one is saved here and put back at
    // the end. The checks in between are non-fatal, which means a failed one still reaches the
    // restoring line.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    QApplication::setPalette(dark);
    {
        // Built after the palette was switched, because the test is about the colour a window
        // takes on when it is made. The scope ends before the light palette returns.
        InsertTrackDialog window;
        EXPECT_EQ(window.palette().color(QPalette::Window), QColor(40, 40, 40));
    }
    QApplication::setPalette(light);
}

// The drops run one after another on a single window, so each expectation also depends on the
// track left by the drop before. Several steps are chosen so that a wrong rule would land on the
// other of the two records.
TEST_F(EventActionWindowsTest, InsertTrackTakesTheLastDropThatNamesALibraryTrack) {
    InsertTrackDialog window;
    window.reset({});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Insert Track"));
    EXPECT_FALSE(window.OK()->isEnabled());
    window.ImageWell1_DropObject(*ZuListDrag::rowData(QStringLiteral("song"), 2));
    EXPECT_EQ(window.trackRec(), 2);
    EXPECT_EQ(window.trackTitle()->text(), QStringLiteral("Song 2"));
    EXPECT_EQ(window.trackAlbum()->text(), QStringLiteral("Album 2"));
    EXPECT_TRUE(window.OK()->isEnabled());
    // Numbers outside the library, and texts without one, change nothing.
    for (const char* data : {"99", "0", "abc"}) {
        QMimeData drop;
        // The data type differs from the first drop's "song" on purpose: rows from other lists
        // name a track by record number too.
        drop.setData(ZuListDrag::mimeType(QStringLiteral("play")), data);
        window.ImageWell1_DropObject(drop);
        EXPECT_EQ(window.trackRec(), 2) << data;
    }
    QMimeData fraction;
    // "1.9" is cut to 1, not rounded. Rounding would give 2, the track already shown, and the
    // check would notice.
    fraction.setData(ZuListDrag::mimeType(QStringLiteral("plst")), "1.9");
    window.ImageWell1_DropObject(fraction);
    EXPECT_EQ(window.trackRec(), 1);
    // A path decides over a record number; one that names no file is said, with its name.
    QMimeData both;
    // Record 2 exists and could be taken, yet the track stays at 1: once a path is present, its
    // failure does not fall back to the number.
    both.setData(ZuListDrag::mimeType(QStringLiteral("song")), "2");
    both.setUrls({QUrl(QStringLiteral("file:///nowhere/My%20Song.mp3"))});
    window.ImageWell1_DropObject(both);
    EXPECT_EQ(window.trackRec(), 1);
    ASSERT_EQ(alerts.alerts.size(), 1);
    // The alert names the file in decoded form, with "%20" shown as a space, and leaves out the
    // folder.
    EXPECT_EQ(alerts.alerts[0],
              TR::TRCouldNotFindTheFile() + QStringLiteral(" \u201CMy Song.mp3\u201D."));
    EXPECT_EQ(progress.hidden, 1) << "the import progress is put away after the path";
    // A name whose escaped bytes are no UTF-8 is read as Mac Roman (0x8E is an e acute).
    QMimeData macRoman;
    // fromEncoded keeps the escape as it is. The byte 0x8E cannot stand alone in UTF-8, which is
    // what brings the second reading into play.
    macRoman.setUrls({QUrl::fromEncoded("file:///nowhere/Caf%8E.mp3")});
    window.ImageWell1_DropObject(macRoman);
    ASSERT_EQ(alerts.alerts.size(), 2);
    EXPECT_EQ(alerts.alerts[1],
              TR::TRCouldNotFindTheFile() + QStringLiteral(" \u201CCaf\u00E9.mp3\u201D."));
    EXPECT_EQ(window.trackRec(), 1);
    // A music application's drag chooses the last of its tracks that names a file; one it
    // leaves without a record is listed in the report window, and then chooses nothing.
    QTemporaryDir music;
    QStringList files;
    for (int i = 1; i <= 2; ++i) {
        files << music.filePath(QStringLiteral("%1.mp3").arg(i));
        QFile file(files.last());
        // Opening for writing creates an empty file, which is enough for the path to exist on
        // disk.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Points record i at the new file in the path form the library stores, so that a dropped
        // path can be matched to its record: files[0] belongs to record 1 and files[1] to record
        // 2.
        zuDbMod::zuData().filepath(i, 0, encodedecode::ClassicPath(QFileInfo(files.last())));
    }
    // Builds a drop from file paths and a list of item numbers. The two are passed separately
    // because their orders may differ, as in the first use below.
    const auto itunDrop = [](const QStringList& paths, const QList<int>& items) {
        auto data = std::make_unique<QMimeData>();
        QStringList locations;
        for (const QString& path : paths) locations << QUrl::fromLocalFile(path).toString();
        data->setData(ZuListDrag::mimeType(QStringLiteral("itun")), musicAppDrag(locations, items));
        return data;
    };
    // files[0] is last among the paths, so going by their order would choose record 1. Record 2 is
    // expected, which shows that the item numbers decide what comes last.
    window.ImageWell1_DropObject(*itunDrop({files[1], files[0]}, {2, 1}));
    EXPECT_EQ(window.trackRec(), 2);
    // The last track has no file, and the window does not step back to files[0], which would
    // choose record 1. It keeps record 2 and puts the lost path in the report.
    window.ImageWell1_DropObject(*itunDrop({files[0], QStringLiteral("/gone/x.mp3")}, {1, 2}));
    EXPECT_EQ(window.trackRec(), 2);
    EXPECT_TRUE(report1::instance().text().contains(
        TR::TRTheseFilesCouldNotBeFoundOrImported_col() + QStringLiteral("\n/gone/x.mp3")))
        << report1::instance().text().toStdString();
    window.ImageWell1_DropObject(*ZuListDrag::rowData(QStringLiteral("song"), 1));
    QTimer::singleShot(0, &window, [&window] { window.Cancel()->click(); });
    EXPECT_EQ(window.dialog(QStringLiteral("Add Event: Insert Track")), -1);
    // The drop is made while the dialog is open, and before the click: OK is disabled without a
    // track, and click() on a disabled button does nothing, so the window would stay open.
    QTimer::singleShot(0, &window, [&window] {
        window.ImageWell1_DropObject(*ZuListDrag::rowData(QStringLiteral("song"), 1));
        window.OK()->click();
    });
    EXPECT_EQ(window.dialog({}), 1);
}

// Ctrl+. presses Cancel in each window as a click would, wherever the focus stands; a window
// that does not answer it is ended after a while and the test fails.
TEST_F(EventActionWindowsTest, ControlPeriodPressesCancelInEveryActionWindow) {
    // Opens a window through show, then prepares it and sends the key from inside its loop, and
    // returns how often Cancel was clicked. The queued function may hold references to the locals
    // because show does not return before the window has closed.
    const auto pressedByControlPeriod = [](QDialog& window, QPushButton* cancel,
                                           const std::function<void()>& prepare,
                                           const std::function<void()>& show) {
        // Counting the button's signal tells a press of Cancel from a window that merely closes on
        // the key, which would give 0.
        QSignalSpy clicks(cancel, &QPushButton::clicked);
        QTimer::singleShot(0, &window, [&] {
            prepare();
            QWidget* focus = window.focusWidget();
            // The key goes to the widget holding the focus, the place where a text field could
            // swallow it. A window without a focused widget gets it directly.
            QTest::keyClick(focus ? focus : &window, Qt::Key_Period, Qt::ControlModifier);
        });
        // Ends a window that ignored the key, so the test fails on its count instead of hanging.
        // The timer is bound to the window and is dropped if the window is destroyed first.
        QTimer::singleShot(5000, &window, [&window] { window.done(99); });
        show();
        return clicks.count();
    };
    {
        InsertTrackDialog window;
        std::int64_t chosen = 0;
        EXPECT_EQ(
            pressedByControlPeriod(
                window, window.Cancel(),
                [&] {
                    window.ImageWell1_DropObject(*ZuListDrag::rowData(QStringLiteral("song"), 2));
                },
                [&] { chosen = window.dialog({}); }),
            1);
        EXPECT_EQ(chosen, -1) << "a cancel after a drop chooses nothing";
    }
    {
        InsertUrlDialog window;
        // A starting text that is not empty separates a dialog that returned nothing from one
        // whose result was never assigned.
        QString url = QStringLiteral("unset");
        EXPECT_EQ(pressedByControlPeriod(
                      window, window.PushButton2(),
                      [&] {
                          window.EditField1()->setText(QStringLiteral("https://example.com/a.mp3"));
                          // The focus is put in the field so that the key passes through it, the
                          // case in which a period could end up in the address.
                          window.EditField1()->setFocus();
                      },
                      [&] { url = window.dialog(); }),
                  1);
        EXPECT_TRUE(url.isEmpty());
        EXPECT_EQ(window.buttonPush(), QStringLiteral("Cancel"));
        EXPECT_EQ(window.EditField1()->text(), QStringLiteral("https://example.com/a.mp3"))
            << "the period is not typed";
    }
    for (const auto kind : {OnOffActionDialog::Kind::MicPlayThru,
                            OnOffActionDialog::Kind::NetLogging, OnOffActionDialog::Kind::Rules}) {
        OnOffActionDialog window(kind);
        QString text = QStringLiteral("unset");
        EXPECT_EQ(pressedByControlPeriod(
                      window, window.PushButton2(), [&] { window.offButton()->setChecked(true); },
                      [&] { text = window.dialog(); }),
                  1);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(window.offButton()->isChecked()) << "Cancel keeps the choice";
    }
    {
        // With a source chosen, Continue is enabled and an action could be composed, so the empty
        // text really comes from the cancel.
        ImportActionDialog window;
        QString text = QStringLiteral("unset");
        EXPECT_EQ(pressedByControlPeriod(
                      window, window.PushButton2(), [&] { window.iTunesSpot()->click(); },
                      [&] { text = window.dialog(); }),
                  1);
        EXPECT_TRUE(text.isEmpty());
    }
}

// Ctrl+. closes the volume window for good: nothing handed back, and the next use starts at
// 100% again, where Cancel keeps the level left behind.
TEST_F(EventActionWindowsTest, ControlPeriodClosesTheVolumeWindowForGood) {
    EventActionWindows windows;
    // Leaves the volume window at the given level, by Ctrl+. or by the Cancel button, and returns
    // what the caller of adjustVolume() receives. The timers are set on the window before it is
    // shown, as that call blocks.
    const auto leaveAt = [&](const char* level, bool controlPeriod) {
        AdjustVolumeDialog& window = windows.adjustVolumeWindow();
        QTimer::singleShot(0, &window, [&window, level, controlPeriod] {
            window.EditField1()->setText(QString::fromLatin1(level));
            if (controlPeriod)
                QTest::keyClick(&window, Qt::Key_Period, Qt::ControlModifier);
            else
                window.PushButton2()->click();
        });
        QTimer::singleShot(5000, &window, [&window] { window.done(99); });
        return windows.adjustVolume();
    };
    EXPECT_TRUE(leaveAt("40", false).isEmpty());
    // Both ways of leaving return an empty text, so the difference shows just in the window's next
    // state. The window is asked for anew after each run instead of being held by reference across
    // the closing.
    EXPECT_EQ(windows.adjustVolumeWindow().EditField1()->text(), QStringLiteral("40"));
    EXPECT_TRUE(leaveAt("40", true).isEmpty());
    EXPECT_EQ(windows.adjustVolumeWindow().EditField1()->text(), QStringLiteral("100%"));
    EXPECT_EQ(windows.adjustVolumeWindow().Slider1()->value(), 300);
}

// One window goes through all its sources and category rows, so each step starts from the state
// the last one left. Continue has to follow the source: enabled with one chosen, disabled again
// when a folder chooser is cancelled.
TEST_F(EventActionWindowsTest, ImportComposesSourceAndCategory) {
    ImportActionDialog window;
    EXPECT_FALSE(window.PushButton1()->isEnabled());
    EXPECT_EQ(window.ImportCategory()->currentIndex(), ImportActionDialog::kNoCategory);
    for (int click = 1; click <= 2; ++click) {
        window.iTunesSpot()->click();
        EXPECT_TRUE(window.iTunesSpot()->isChecked()) << "a second click leaves it on";
        EXPECT_TRUE(window.PushButton1()->isEnabled());
    }
    window.PushButton1_Action();
    EXPECT_EQ(window.actionText(), QStringLiteral("Import Music Library"));

    // The sources exclude one another: choosing this one turns the first off without a click on
    // it.
    window.iTunesFull()->click();
    EXPECT_FALSE(window.iTunesSpot()->isChecked());
    window.ImportCategory()->setCurrentIndex(ImportActionDialog::kSameAsFolder);
    // The handler is called by hand once the index is set, so the pop-up already shows the row
    // when the handler acts on it.
    window.ImportCategory_Change(ImportActionDialog::kSameAsFolder);
    window.PushButton1_Action();
    EXPECT_EQ(window.actionText(),
              QStringLiteral("Import to Category \u201CSame as Folder\u201D from Music Scan"));

    // Set before the change handler runs, because that handler opens the chooser at once. The
    // slash separates two categories in a single text.
    choosers.answer = QStringLiteral("Jazz/Rock");
    window.ImportCategory()->setCurrentIndex(ImportActionDialog::kSelectMultiple);
    window.ImportCategory_Change(ImportActionDialog::kSelectMultiple);
    EXPECT_EQ(choosers.modes.last(), QStringLiteral("Import"));
    EXPECT_EQ(window.ImportCats(), QStringLiteral("Jazz/Rock"));
    window.ImportCategory_MouseDown();  // opening the menu again drops the two
    EXPECT_EQ(window.ImportCategory()->currentIndex(), ImportActionDialog::kNoCategory);
    EXPECT_TRUE(window.ImportCats().isEmpty());
    choosers.answer.clear();  // a refused login is a cancel
    window.ImportCategory()->setCurrentIndex(ImportActionDialog::kEditCategories);
    window.ImportCategory_Change(ImportActionDialog::kEditCategories);
    // The pop-up returns to the row for no category; a command row such as the one for editing
    // must not remain as if it were a choice.
    EXPECT_EQ(window.ImportCategory()->currentIndex(), ImportActionDialog::kNoCategory);

    messages.folder.clear();
    // iTunesFull was the source until now. A cancelled chooser does not bring it back, so Continue
    // is disabled afterwards.
    window.Folder()->click();
    EXPECT_FALSE(window.Folder()->isChecked()) << "a cancelled chooser leaves no source";
    EXPECT_FALSE(window.PushButton1()->isEnabled());
    // The chosen folder goes in by its colon path, which the engine reads back.
    QTemporaryDir music;
    ASSERT_TRUE(QDir(music.path()).mkdir(QStringLiteral("New")));
    messages.folder = music.filePath(QStringLiteral("New"));
    window.Folder()->click();
    EXPECT_TRUE(window.PushButton1()->isEnabled());
    messages.folder.clear();
    window.Folder()->click();  // asks again; cancelled, it leaves no source
    EXPECT_FALSE(window.Folder()->isChecked());
    EXPECT_FALSE(window.PushButton1()->isEnabled());
    messages.folder = music.filePath(QStringLiteral("New"));
    window.Folder()->click();
    window.PushButton1_Action();
    // Each slash becomes a colon, and a closing colon ends the folder path. A temporary folder at
    // /tmp/x would give "Computer:tmp:x:New:".
    const QString colonPath = QStringLiteral("Computer") +
                              QString(music.path()).replace(QLatin1Char('/'), QLatin1Char(':')) +
                              QStringLiteral(":New:");
    EXPECT_EQ(window.actionText(), QStringLiteral("Import Path: ") + colonPath);
    // The stored form has to lead back to the same folder on disk, otherwise the action could be
    // saved but not carried out.
    EXPECT_EQ(encodedecode::ZuGetFolderItem(window.myFolder()).absoluteFilePath(), messages.folder);
}

// The import's category pop-up, rebuilt as it opens, keeps a chosen category by its name when
// categories were added before it meanwhile, and falls back to no category once it is gone.
TEST_F(EventActionWindowsTest, ImportKeepsItsCategoryByNameWhenThePopUpIsRebuilt) {
    zuDb& db = zuDbMod::zuData();
    // Entry 1 of the list is the library's own marker; the categories are 2 and on.
    for (const char* name : {"*", "Pop", "Rock"}) db.addCategory(QString::fromLatin1(name));
    ImportActionDialog window;
    window.buildRows();
    const int rock = window.ImportCategory()->findText(QStringLiteral("Rock"));
    // findText gives -1 for a missing name, so this stops the test before a bad index is used. It
    // also fixes that categories come after the separator, below the fixed rows.
    ASSERT_GT(rock, ImportActionDialog::kSeparator);
    window.ImportCategory()->setCurrentIndex(rock);
    window.ImportCategory_Change(rock);
    db.addCategory(QStringLiteral("Blues"));
    // Sorting puts Blues before Pop and Rock, which moves Rock from the second category to the
    // third. A pop-up that kept the old row number would now show Pop.
    db.sortCatList();
    window.ImportCategory_MouseDown();
    EXPECT_EQ(window.ImportCategory()->currentText().toStdString(), "Rock");
    EXPECT_EQ(window.ImportCats().toStdString(), "Rock");
    // The name can no longer be found after the rebuild, so both the row and the remembered
    // category have to be given up.
    db.removeCategory(QStringLiteral("Rock"));
    window.ImportCategory_MouseDown();
    EXPECT_EQ(window.ImportCategory()->currentIndex(), ImportActionDialog::kNoCategory);
    EXPECT_TRUE(window.ImportCats().isEmpty());
}

// Tab walks each window's controls in its designed order (labels and canvases take no focus).
TEST_F(EventActionWindowsTest, TabWalksEachWindowInItsOrder) {
    // Follows the focus chain from the window until it comes round again, keeping the widgets that
    // Tab can reach. isVisibleTo asks whether a widget would show with its window, so the window
    // itself need not be shown.
    const auto tabStops = [](QWidget& window) {
        QList<QWidget*> stops;
        for (QWidget* at = window.nextInFocusChain(); at != &window; at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&window)) stops << at;
        return stops;
    };
    const auto from = [](QWidget* first, const QList<QWidget*>& stops) {
        // The chain is a ring: read it from the window's first control.
        const qsizetype at = stops.indexOf(first);
        // Turns the ring without changing its order: with stops c, d, a, b and first control a,
        // the result is a, b, c, d. If the first control is no stop, the list is returned as found
        // and the comparison fails with its contents.
        return at < 0 ? stops : stops.mid(at) + stops.first(at);
    };
    {
        ImportActionDialog window;
        EXPECT_EQ(
            from(window.Folder(), tabStops(window)),
            (QList<QWidget*>{window.Folder(), window.iTunesSpot(), window.iTunesFull(),
                             window.PushButton2(), window.PushButton1(), window.ImportCategory()}));
    }
    {
        InsertTrackDialog window;
        EXPECT_EQ(from(window.Cancel(), tabStops(window)),
                  (QList<QWidget*>{window.Cancel(), window.OK()}));
    }
    {
        InsertUrlDialog window;
        EXPECT_EQ(
            from(window.EditField1(), tabStops(window)),
            (QList<QWidget*>{window.EditField1(), window.PushButton2(), window.PushButton1()}));
    }
    {
        OnOffActionDialog window(OnOffActionDialog::Kind::MicPlayThru);
        EXPECT_EQ(from(window.onButton(), tabStops(window)),
                  (QList<QWidget*>{window.onButton(), window.offButton(), window.MicToggle(),
                                   window.StartPlaylistOption(), window.StopPlaylistOption(),
                                   window.PushButton2(), window.PushButton1()}));
    }
    // These two kinds have neither Toggle nor the playlist options among their stops, so Tab goes
    // from Off straight to the lower buttons.
    for (const auto kind : {OnOffActionDialog::Kind::NetLogging, OnOffActionDialog::Kind::Rules}) {
        OnOffActionDialog window(kind);
        EXPECT_EQ(from(window.onButton(), tabStops(window)),
                  (QList<QWidget*>{window.onButton(), window.offButton(), window.PushButton2(),
                                   window.PushButton1()}));
    }
}
