/*
 * Builds a sound-effects window around doubles for the main window, the player, the alerts and the
 * utility module's view of the library, so that a test acts on the window and then reads what the
 * doubles recorded. The constructor attaches the settings store and fills the library before it
 * makes the window; the destructor takes the window down before it detaches the store. Tests
 * choose a category first, then select a record in it, because a selection is looked up in the
 * rows now listed.
 */
#pragma once
// The sound-effects window over a small library: its own settings store, a main window
// double (hot-key dictionary, selection, keyboard) and a recording double of the sound-effects
// player; alerts are answered as told and recorded.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "../library/RotationTestSupport.h"
#include "AnsweringAlert.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "media/pads/PadListBox.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/SoundEffectsHost.h"
#include "platform/Seam.h"

struct PadHostDouble : SoundEffectsHost {
    QList<QPair<QString, Index>> keys;
    std::vector<Index> selection;
    bool shift = false, replace = false, modifier = false;
    Index selectedRecord = -1;
    int refills = 0;

    QList<QPair<QString, Index>> hotkeys() override { return keys; }
    // Keys match whatever their letter case: setting "a" after "A" changes the record of the one
    // entry, which goes on spelling its key "A". A test that assigns keys directly bypasses this
    // check.
    void setHotkey(const QString& key, Index record) override {
        for (auto& entry : keys)
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                entry.second = record;
                return;
            }
        keys.append({key, record});
    }
    void removeHotkey(const QString& key) override {
        keys.removeIf(
            [&](const auto& e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
    }
    QString view = QStringLiteral("library");  // as the main window stores it
    QString currentView() override { return view; }
    void displaysongs(bool) override { ++refills; }
    void redrawTrackLists(bool, bool) override {}
    void setCurrentSelectedRecord(Index record) override { selectedRecord = record; }
    std::vector<Index> selectedTrackRecords() override { return selection; }
    void focusMainWindow() override {}
    bool shiftHeld() override { return shift; }
    bool replaceModifierHeld() override { return replace; }
    bool hotKeyModifierHeld() override { return modifier; }
};

struct PadPlayerDouble : PadPlayer {
    // Returned by open() as the pad's length in seconds. A negative value stands for a failed
    // open: playAt() then leaves the double silent.
    double openResult = 5.0;
    bool playing = false;
    Index opened = 0;
    int opens = 0, clears = 0;
    QString output;
    Index level = -1;
    double startedAt = -1;
    // Opening leaves playing as it was; in this double sound starts in playAt() and stops in
    // clear(). One pad replacing another therefore raises opens without raising clears.
    double open(Index record) override {
        ++opens;
        opened = record;
        return openResult;
    }
    bool isPlaying() override { return playing; }
    void clear() override {
        ++clears;
        playing = false;
    }
    void setOutput(const QString& role) override { output = role; }
    // Keeps just the level; the record it was meant for is dropped.
    void changeVolume(Index, Index l) override { level = l; }
    void playAt(double seconds) override {
        startedAt = seconds;
        playing = openResult >= 0;
    }
};

// The failed-open messages read the track through the utility module's view of the library.
struct PadLibraryDouble final : encodedecode::LibraryServiceDefaults {
    explicit PadLibraryDouble(zuDb& db) : db_(db) {}
    // The caller's second argument is ignored here and in the methods below, and 0 is passed to
    // the test library instead.
    QString title(std::int64_t index, int) override { return db_.title(index, 0); }
    QString displayTitleAndArtist(std::int64_t index, int, bool flag) override {
        return db_.displayTitleAndArtist(index, 0, flag);
    }
    QString filepath(std::int64_t index, int) override { return db_.filepath(index, 0); }
    QString filepathDisplayed(std::int64_t index, int) override {
        return db_.filepathDisplayed(index, 0);
    }
    QFileInfo getSongFile(std::int64_t index, int, bool) override {
        return db_.getSongFile(index, 0, false);
    }
    zuDb& db_;
};

class SoundEffectsTest : public ::testing::Test {
  protected:
    using Index = std::int64_t;
    SoundEffectsTest() {
        encodedecode::resetSettingsStoreForTesting();
        // The preferences live in the temporary directory, so no setting passes from one test to
        // the next.
        prefs_ = std::make_unique<ZuPreferences>(dir.filePath("prefs.ini"));
        prefs_->Init();
        encodedecode::setZuPrefs(prefs_.get());
        db.refreshStandIn = [] {};
        db.setCategories({"Hard Rock", "R&B", "Rock"});
        horn = track("Horn", "Sound Effects");
        // The slash parts two categories: Bell is listed under "Sound Effects" and under "Rock",
        // which lets a test remove one and find the other left.
        bell = track("Bell", "Sound Effects/Rock");
        drum = track("Drum", "Hard Rock");
        soul = track("Soul", "R&B");
        plain = track("Plain", "");
        // Clears the changed mark after the records are added, so that a test finding it set knows
        // its own action did it.
        db.libraryChanged(false);
        pads = std::make_unique<SoundEffects>(host, player, db);
        // Stands in for the question about a key: answers come from the front of keyAnswers, and
        // an empty queue answers "cancel", so no test waits for a person.
        pads->askKey = [this](QWidget*) {
            const QString a = keyAnswers.empty() ? QStringLiteral("cancel") : keyAnswers.front();
            if (!keyAnswers.empty()) keyAnswers.pop_front();
            return a;
        };
    }
    ~SoundEffectsTest() override {
        // Done by hand because the members are destroyed after this body, when the preferences
        // would already be detached from under the window.
        pads.reset();
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // A record with a real (empty) file, so that the pad has something to open.
    Index track(const QString& title, const QString& cats) {
        const QString path = QDir(dir.path()).filePath(title + QStringLiteral(".wav"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
        const Index r = db.add(QStringLiteral("Artist"), cats, path);
        db.title(r, 0, title);
        return r;
    }
    QStringList column(int c) const {
        QStringList cells;
        for (int r = 0; r < pads->ListBox1()->RowCount(); ++r)
            cells << pads->ListBox1()->Cell(r, c);
        return cells;
    }
    void choose(int row) { pads->Category()->setCurrentIndex(row); }
    // A record that the shown category lacks gives index -1 instead of a row, so choose() has to
    // come first.
    void select(Index record) {
        pads->ListBox1()->setListIndex(pads->listRecords.value(record, -1));
    }

    // Declared first and so destroyed last: the preferences and the window are gone before the
    // directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<ZuPreferences> prefs_;
    RotationTestDb db;
    PadHostDouble host;
    PadPlayerDouble player;
    AnsweringAlert alerts;
    // The seam keeps the address of the double, which therefore has to be declared before it; the
    // same holds for the library pair below.
    ScopedSeam<encodedecode::AlertService> alertSeam{&alerts};
    PadLibraryDouble libraryView{db};
    ScopedSeam<encodedecode::LibraryService> librarySeam{&libraryView};
    std::deque<QString> keyAnswers;
    std::unique_ptr<SoundEffects> pads;
    Index horn = 0, bell = 0, drum = 0, soul = 0, plain = 0;
};
