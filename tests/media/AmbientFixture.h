/*
 * Gives each test a pane wired to a host double, with a fresh library installed as the global one.
 * A test sets the host's plain fields as answers, drives the pane, then reads what the host
 * recorded. Some calls are kept in lists in call order, others only bump a counter or overwrite
 * the last value. The fixture's helpers write records to the same library that the alert texts
 * later read through zuDbMod, so titles and paths agree on both sides.
 */
#pragma once
// The ambient video pane over a small library and a recording double of its host: the
// player host answers opens from a table (a record's result, its duration by default) and
// reports the position a test sets; alerts are answered as told.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "../library/RotationTestSupport.h"
#include "AnsweringAlert.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "media/ambient/AmbientHost.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"

struct AmbientHostDouble : AmbientHost {
    std::map<Index, double> openResults;  // by record; 30 s when not given
    std::vector<Index> opened;
    std::vector<std::pair<double, int>> starts;
    // -1 means that silence() has not been called yet; later calls overwrite it, so just the last
    // player silenced is known.
    int silenced = -1, cleared = 0, alwaysOn = 0, withVideoTrack = 0;
    std::vector<int> viewsShown;
    double at = 0;
    bool windowVisible = true, fullScreen = false, deckHasVideo = false;
    Index deck = 4;
    QStringList log, reports;
    Index selected = -1;
    int focused = 0, previews = 0, paneClosed = 0, folderChanges = 0, overlayOptions = 0;
    std::vector<Index> multiSelect;
    std::map<QString, Index> locations;
    QString folder, backup = QStringLiteral(".Ambient Backup 0123456789abcdef0123456789abcdef");

    // The record is noted before the lookup, so an open with a bad result is listed in opened as
    // well. With openResults {5: 12.0}, opening 5 gives 12.0 and opening 6 gives 30.0. A player
    // other than 8 fails the test but still gets an answer.
    double openItem(Index record, int player) override {
        EXPECT_EQ(player, 8);
        opened.push_back(record);
        const auto it = openResults.find(record);
        return it == openResults.end() ? 30.0 : it->second;
    }
    // The player is recorded and not checked here, so a test has to compare the second half of the
    // pair itself.
    void playAt(double seconds, int player) override { starts.emplace_back(seconds, player); }
    void silence(int player) override { silenced = player; }
    // One position serves every player, and it stands still until a test changes it.
    double position(int) override { return at; }
    void clearPlayer(int player) override {
        EXPECT_EQ(player, 8);
        ++cleared;
    }
    // Player 8 has video in every case; deckHasVideo decides for all the others.
    bool playerHasVideo(int player) override { return player == 8 || deckHasVideo; }
    void showPlayerView(int player) override { viewsShown.push_back(player); }
    void showMenuBar(bool) override {}
    bool videoWindowVisible() override { return windowVisible; }
    bool videoWindowFullScreen() override { return fullScreen; }
    bool videoMenuChecked(const QString&) override { return false; }
    void videoAlwaysOn() override { ++alwaysOn; }
    void videoOnWithVideoTrack() override { ++withVideoTrack; }
    Index currentDeckChannel() override { return deck; }
    void playLogLine(const QString& line) override { log << line; }
    void report(const QString& text) override { reports << text; }
    bool noDialogs() override { return false; }
    void setCurrentSelectedRecord(Index record) override { selected = record; }
    void ambientListFocused() override { ++focused; }
    std::vector<Index> multiSelectRecords() override { return multiSelect; }
    void previewToggle() override { ++previews; }
    QFont playlistFont() override { return QFont(QStringLiteral("Sans"), 17); }
    void showPlaylistPane() override { ++paneClosed; }
    void showOverlayOptions() override { ++overlayOptions; }
    QString playlistsFolder() override { return folder; }
    QString backupName() override { return backup; }
    void playlistsFolderChanged() override { ++folderChanges; }
    // Unknown locations give 0. The lookup uses find, so asking adds no entry to the table.
    Index resolveLocation(const QString& location) override {
        const auto it = locations.find(location);
        return it == locations.end() ? 0 : it->second;
    }
};

// The failed-open messages read the track through the utility module's view of the library.
struct AmbientLibraryView final : encodedecode::LibraryServiceDefaults {
    // The second argument is dropped and 0 is passed on, here and in the three methods below.
    QString title(std::int64_t index, int) override { return zuDbMod::zuData().title(index, 0); }
    QString displayTitleAndArtist(std::int64_t index, int, bool flag) override {
        return zuDbMod::zuData().displayTitleAndArtist(index, 0, flag);
    }
    QString filepath(std::int64_t index, int) override {
        return zuDbMod::zuData().filepath(index, 0);
    }
    QString filepathDisplayed(std::int64_t index, int) override {
        return zuDbMod::zuData().filepathDisplayed(index, 0);
    }
    // An empty QFileInfo names no file, so exists() on it is false.
    QFileInfo getSongFile(std::int64_t, int, bool) override { return {}; }
};

class AmbientTest : public ::testing::Test {
  protected:
    using Index = std::int64_t;
    using Pane = AmbientPlaylistControl;
    AmbientTest() {
        auto library = std::make_unique<RotationTestDb>();
        library->refreshStandIn = [] {};
        // Taken before the move below empties the pointer; from then on db does not own the
        // library.
        db = library.get();
        zuDbMod::setZuData(std::move(library));
        // Set before the pane is built, so the temporary folder is already the answer if the pane
        // asks while being constructed.
        host.folder = dir.path();
        pane = std::make_unique<Pane>(host);
        pane->resize(400, 472);
    }
    ~AmbientTest() override {
        // The pane goes first, while the library it works on is still installed.
        pane.reset();
        zuDbMod::setZuData(nullptr);
    }
    // A record with a title, an artist and a length ("m:ss": its segue point, no cue-in).
    Index track(const QString& title, const QString& artist, const QString& length) {
        // The path is built from the title, as in "/media/Clip.mov", and no such file is created.
        const Index r = db->add(artist, QString(), QStringLiteral("/media/") + title + ".mov");
        db->title(r, 0, title);
        db->segueTime(r, 0, stored(length));
        return r;
    }
    // A time as the library stores it ("1:30" is "01:30.00").
    static QString stored(const QString& length) {
        // Just the four-character form is converted. "12:30" or an empty string comes back
        // unchanged, so longer times must be given in the stored form.
        return length.size() == 4 ? QStringLiteral("0") + length + QStringLiteral(".00") : length;
    }
    // Rows of the named tracks, appended in order.
    std::vector<Index> rows(std::initializer_list<const char*> titles) {
        // Every row is one minute long, stored as "01:00.00". A title given twice makes two
        // records, and the returned indexes follow the order of the titles.
        std::vector<Index> made;
        for (const char* t : titles) {
            made.push_back(track(QString::fromUtf8(t), QStringLiteral("Artist"), "1:00"));
            pane->AddRow(made.back(), false);
        }
        return made;
    }
    QStringList column(const ZuListBox& list, int c) const {
        QStringList cells;
        for (int r = 0; r < list.RowCount(); ++r) cells << list.Cell(r, c);
        return cells;
    }
    QStringList positions() const { return column(*pane->avList(), Pane::PositionCell); }
    QStringList titles() const { return column(*pane->avList(), Pane::TitleCell); }
    // Replaces the old selection; an empty list leaves nothing selected. The Rows flag widens each
    // column 0 index to its whole row.
    void selectRows(ZuListBox& list, const std::vector<int>& picked) {
        list.clearSelection();
        for (int r : picked)
            list.selectionModel()->select(list.model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir;
    RotationTestDb* db = nullptr;
    AmbientHostDouble host;
    AnsweringAlert alerts;
    // Declared after the double it points to, so it is destroyed before it; librarySeam and
    // libraryView keep the same order.
    ScopedSeam<encodedecode::AlertService> alertSeam{&alerts};
    AmbientLibraryView libraryView;
    ScopedSeam<encodedecode::LibraryService> librarySeam{&libraryView};
    std::unique_ptr<Pane> pane;
};
