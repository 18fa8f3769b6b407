/*
 * Puts objects that store their arguments in public fields in place of the editor's player and the
 * services around it, so a test drives the editor and then reads what it asked for. The player is
 * handed to the editor, which owns it, while the service doubles are members of the fixture and
 * install themselves through a ScopedSeam built on themselves. The fixture puts its library in
 * place before it builds the editor and removes them in the opposite order. A test sets answers
 * such as openResult or route before the action that asks for them.
 */
#pragma once
// What the editor's tests work with: a preview player that records what it is told, a main
// window that records what the editor asks of it, the shared dialogs and the report window
// caught instead of shown, and a fixture with a library of its own and an editor whose modal
// run only shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/UiServices.h"
#include "editor/EditorHost.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/edit1.h"
#include "library/DatabaseTestSupport.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"

struct RecordingPlayer final : EditorPreviewPlayer {
    int opens = 0;
    // open() returns this as it stands, but a result of zero or below leaves the duration at 0:
    // with -1, open() gives -1 and duration() gives 0.
    double openResult = 180;
    double pos = 0, dur = 0;
    bool playing = false;
    std::int64_t left = 0, right = 0;
    QString role;
    double rate = 1;
    struct Volume {
        std::int64_t balance, level, index;
    };
    std::vector<Volume> volumes;
    QStringList calls;

    // Neither argument is looked at, so no media file is needed. The position and the playing
    // state stay as they were.
    double open(const QFileInfo&, std::int64_t) override {
        ++opens;
        dur = openResult > 0 ? openResult : 0;
        calls << QStringLiteral("open");
        return openResult;
    }
    // The position is kept, so a test that needs 0 after a clear has to set it.
    void clear() override {
        dur = 0;
        playing = false;
        calls << QStringLiteral("clear");
    }
    bool isPlaying() override { return playing; }
    double position() override { return pos; }
    double duration() override { return dur; }
    void levels(std::int64_t& l, std::int64_t& r) override {
        l = left;
        r = right;
    }
    void setOutput(const QString& r) override { role = r; }
    void setRate(double r) override { rate = r; }
    // The log text has six significant digits (1234.567 is logged as 1234.57), so compare pos
    // where the exact time matters.
    void playAt(double s) override {
        pos = s;
        playing = true;
        calls << QStringLiteral("playAt %1").arg(s);
    }
    void pauseAt(double s) override {
        pos = s;
        playing = false;
        calls << QStringLiteral("pauseAt %1").arg(s);
    }
    // Volume changes go to their own list and not into calls; volumes.back() is the latest one.
    void changeVolume(std::int64_t balance, std::int64_t level, std::int64_t index) override {
        volumes.push_back({balance, level, index});
    }
};

struct HostDouble final : EditorHostDefaults {
    PreviewRoute route;
    bool splitMix = false;
    int panClicks = 0;
    int editNexts = 0;
    int ownPreviewToggles = 0;
    bool hasNextRow = false;
    double tapped = -1;
    // With the default 0, record number 0 counts as playing on a deck and other numbers do not.
    std::int64_t deckRecord = 0;
    // Closing the window passes these on to the player as index 4 and level 200; two different
    // numbers show up a swap.
    DeckLevel left{4, 200};
    std::vector<std::vector<std::int64_t>> saved;
    // Counts the call and still runs the default, so the preview behaves as it would without the
    // double.
    void previewToggle() override {
        ++ownPreviewToggles;
        EditorHostDefaults::previewToggle();
    }
    void setSplitMixPreviewMode(bool on) override { splitMix = on; }
    void mixerPanClick(bool) override { ++panClicks; }
    PreviewRoute previewRoute() override { return route; }
    bool deckPlaysRecord(std::int64_t record) override { return record == deckRecord; }
    DeckLevel leftDeckLevel() override { return left; }
    bool sourceListHasNextRow() override { return hasNextRow; }
    void editNext() override { ++editNexts; }
    double tapTempo(QWidget*) override { return tapped; }
    // One entry is added per call, so saved.size() counts the saves and an entry holds the records
    // of one save.
    void recordsSaved(const std::vector<std::int64_t>& records) override {
        saved.push_back(records);
    }
    // Declared last, so it is built after the fields above and destroyed before them.
    ScopedSeam<EditorHost> installed{this};
};

struct DialogsDouble final : encodedecode::DialogServiceDefaults {
    QStringList sheets;
    // The windows faded in ("edit1 in") and out, each with whether it was modal then.
    QStringList fades;
    void fadeMe(QWidget* window, bool hide, double duration) override {
        // The text is built before the default runs, so it holds the modal state at the time of
        // the call, as in "edit1 out, modal".
        fades << window->objectName() + (hide ? QStringLiteral(" out") : QStringLiteral(" in")) +
                     (window->isModal() ? QStringLiteral(", modal") : QString());
        DialogServiceDefaults::fadeMe(window, hide, duration);
    }
    bool waiting = false;
    int waits = 0;
    void showme(bool) override {
        waiting = true;
        // hideme() does not reset this count, so a wait that has come and gone can still be
        // proved.
        ++waits;
    }
    void hideme() override { waiting = false; }
    bool waitShown() override { return waiting; }
    void OKDialogSheet(QWidget*, const QString& message) override { sheets << message; }
    ScopedSeam<encodedecode::DialogService> installed{this};
};

struct ReportsDouble final : encodedecode::ErrorReportServiceDefaults {
    QStringList lines;
    void logLineWithTimeStamp(const QString& text) override { lines << text; }
    ScopedSeam<encodedecode::ErrorReportService> installed{this};
};

struct AlertsDouble final : encodedecode::AlertServiceDefaults {
    QStringList messages;
    void dialog(const QString& message) override { messages << message; }
    ScopedSeam<encodedecode::AlertService> installed{this};
};

// The utility module's view of the library: the library object of the test.
struct LibraryServiceDouble final : encodedecode::LibraryServiceDefaults {
    QString displayTitleAndArtist(std::int64_t index, int, bool flag) override {
        return zuDbMod::zuData().displayTitleAndArtist(index, 0, flag);
    }
    QString title(std::int64_t index, int) override { return zuDbMod::zuData().title(index, 0); }
    QString filepath(std::int64_t index, int) override {
        return zuDbMod::zuData().filepath(index, 0);
    }
    QString filepathDisplayed(std::int64_t index, int) override {
        return zuDbMod::zuData().filepathDisplayed(index, 0);
    }
    // The caller's last two arguments are dropped: the library is asked with 0 and false whatever
    // was passed.
    QFileInfo getSongFile(std::int64_t index, int, bool) override {
        return zuDbMod::zuData().getSongFile(index, 0, false);
    }
    ScopedSeam<encodedecode::LibraryService> installed{this};
};

// A library of the test's own and an editor over it.
class EditorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto library = std::make_unique<TestDb>();
        // The plain pointers are taken before ownership moves on, here to zuDbMod and below to the
        // editor.
        db = library.get();
        zuDbMod::setZuData(std::move(library));
        auto recording = std::make_unique<RecordingPlayer>();
        player = recording.get();
        editor = std::make_unique<edit1>(nullptr, std::move(recording));
        // show() returns at once, so the test carries on with the window open instead of waiting
        // for a modal run to end.
        editor->runModal = [this](edit1& w) {
            ++modalRuns;
            w.show();
        };
    }
    void TearDown() override {
        // The editor goes while its library is still in place; db and player must not be used
        // after this.
        editor.reset();
        zuDbMod::setZuData(nullptr);
    }

    // Runs the click timer's action now, as 50 ms after a button would.
    void dispatch() { editor->ButtonClickTimer_Action(); }

    DataFolder data;  // a data folder and settings store of the test's own
    HostDouble host;
    DialogsDouble dialogs;
    ReportsDouble reports;
    AlertsDouble alerts;
    LibraryServiceDouble libraryService;
    TestDb* db = nullptr;
    RecordingPlayer* player = nullptr;
    // Declared after the doubles, so it would be destroyed before them even without the reset in
    // TearDown.
    std::unique_ptr<edit1> editor;
    int modalRuns = 0;
};
