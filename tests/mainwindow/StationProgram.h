#pragma once
// The program as main() builds it with a station's own library: MP3 tones imported through
// the Import window, each a pitch of its own, titled "Track 01", "Track 02" ... and stored in
// the library's colon form as every imported file is. For the tests that work the window's real
// side of the ports its logic talks to, as the operator reaches each.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "platform/system/HeldKeys.h"
#include "playback/MyPlayer.h"
#include "support/ImportedTracks.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

struct StationProgram {
    // `count` tracks of `seconds` each, played where `audio` says.
    explicit StationProgram(int count = 3, double seconds = 30,
                            const OpenedProgram::StoredSettings& stored = {},
                            OpenedProgram::Audio audio = OpenedProgram::Audio::NullDevice)
        : opened(audio, stored) {
        w = opened.window;
        if (!w) return;
        waitUntil([] { return !encodedecode::startingup(); }, 15000);
        std::vector<importedtracks::Track> files;
        for (int i = 1; i <= count; ++i) {
            const QString name = QStringLiteral("Track %1").arg(i, 2, 10, QLatin1Char('0'));
            importedtracks::Track t{name + QStringLiteral(".mp3"), seconds, 330 + 110 * i};
            t.title = name;
            files.push_back(t);
        }
        if (files.empty()) {
            EXPECT_TRUE(windowInFront(w));
            return;
        }
        tracks = importTracks(files);
    }

    // The files written into the media folder and imported from it; their records in the
    // order given (0 for a file the import did not add). The window is in front again after
    // it, as the operator's next click leaves it: its lists take the focus and the keys.
    std::vector<std::int64_t> importTracks(const std::vector<importedtracks::Track>& files) {
        for (const importedtracks::Track& t : files)
            EXPECT_TRUE(importedtracks::write(media.path(), t)) << t.file.toStdString();
        const std::map<QString, std::int64_t> found =
            importedtracks::importFolder(*w, media.path());
        std::vector<std::int64_t> records;
        for (const importedtracks::Track& t : files) {
            const auto it = found.find(t.file);
            records.push_back(it == found.end() ? 0 : it->second);
        }
        EXPECT_TRUE(windowInFront(w));
        return records;
    }
    // A track of `seconds` imported whole, whose file has since lost its second half (an MP3
    // header still states the whole length, an Ogg file states none): its record, 0 when the
    // import did not add it. `encoding`: ffmpeg's options for its sound, as for an imported track.
    std::int64_t importThenCutInHalf(const QString& file, double seconds,
                                     const QStringList& encoding = {}) {
        importedtracks::Track t{file, seconds, 990};
        t.encoding = encoding;
        t.title = QFileInfo(file).completeBaseName();
        const std::int64_t record = importTracks({t})[0];
        if (record <= 0) return 0;
        QFile cut(fileOf(record));
        EXPECT_TRUE(cut.resize(cut.size() / 2));
        return record;
    }
    // The window open and `count` tracks imported, each with its record: what every case of
    // a table of roads takes for granted.
    ::testing::AssertionResult ready(std::size_t count) const {
        if (!w) return ::testing::AssertionFailure() << "the program did not open";
        if (tracks.size() != count)
            return ::testing::AssertionFailure() << tracks.size() << " tracks, not " << count;
        for (const std::int64_t r : tracks)
            if (r <= 0) return ::testing::AssertionFailure() << "a track the import did not add";
        return ::testing::AssertionSuccess();
    }
    QString fileOf(std::int64_t record) const {
        return encodedecode::ZuGetFolderItem(zuDbMod::zuData().filepath(record, 0))
            .absoluteFilePath();
    }

    ZuList& playlist() const { return *w->cPlaylist()->list(); }
    void queue(const std::vector<std::int64_t>& records) {
        playlist().insertRows(records, playlist().cueCount() + 1,
                              std::vector<QString>(records.size()), false);
        w->cueNext(true);
    }
    // The idle deck holds `record`, its cue finished.
    bool cued(std::int64_t record, int ms = 20000) {
        return waitUntil(
            [&] {
                return w->DeckNext && w->DeckNext->dbRecord() == record && !w->cueNextIsDirty();
            },
            ms);
    }
    bool onAir(std::int64_t record, int ms = 20000) {
        return waitUntil(
            [&] {
                return w->DeckCurrent && w->DeckCurrent->playing &&
                       w->DeckCurrent->dbRecord() == record && !w->nextSongInProgress;
            },
            ms);
    }
    // Every output's fade has ended (after a Segue: its crossfade is over).
    bool fadesOver() const {
        return std::all_of(w->fadenow.begin(), w->fadenow.end(), [](int f) { return f == 0; });
    }
    // The level of the player `player` points to when asked (-1 while it points to none):
    // what a StandWatch follows of the deck going off air. The player is taken before the
    // Segue: the deck itself may hold another player index after it.
    static std::function<std::int64_t()> levelOf(MyPlayer* const& player) {
        return [&player] { return player ? player->getVolume() : std::int64_t(-1); };
    }
    // The queued rows started with the Play button: the first one on air.
    bool play() {
        if (!cued(playlist().CuedRecord(1))) return false;
        const std::int64_t first = playlist().CuedRecord(1);
        OpenedProgram::press(w->play());
        return onAir(first);
    }

    OpenedProgram opened;
    QTemporaryDir media;
    form1* w = nullptr;
    std::vector<std::int64_t> tracks;
};

// A library record of a stream whose address the stream player refuses (a space in it).
inline constexpr const char* kRefusedStreamAddress = "http://127.0.0.1:8000/a b";
// What the operator is told of it, in the shared alert: the stream by its address.
inline std::string refusedStreamTold() {
    return (TR::TRErrorOpeningURLStream() + QStringLiteral(": \n\n") +
            QString::fromUtf8(kRefusedStreamAddress))
        .toStdString();
}
inline std::int64_t addRefusedStream() {
    zuDb& db = zuDbMod::zuData();
    const std::int64_t record = db.newRecord();
    db.UniqueID(record, 0, QStringLiteral("REFUSED-STREAM"));
    db.filepath(record, 0, QString::fromUtf8(kRefusedStreamAddress));
    db.title(record, 0, QStringLiteral("Refused Stream"));
    db.sortDatabase(-1);
    return record;
}

// The library pane showing every track, the record's row selected as a click selects it.
inline void selectInLibrary(StationProgram& s, std::int64_t record) {
    s.w->displaysongs(true);
    ZuList& list = *s.w->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return list.listCount >= 1; }, 30000));
    for (int row = 1; row <= list.listCount; ++row) {
        if (list.recordAt(row) != record) continue;
        list.listIndex(true, row - list.cueOffset);
        s.w->multiSelectList = &list;
        s.w->currentSelectedRecord = record;
        return;
    }
    FAIL() << "no library row of " << record;
}

// The library pane's rows `first` to `last` selected by a click and a Shift-click.
inline void selectLibraryRows(StationProgram& s, int first, int last) {
    s.w->displaysongs(true);
    ZuList& list = *s.w->cLibrary()->list();
    ASSERT_TRUE(waitUntil([&] { return list.listCount >= last && list.rowCount > 0; }, 30000));
    const int pitch = list.rowHeight + list.rowSpace;
    const auto at = [&](int row) {
        return list.mapTo(s.w, QPoint(60, (row - 1) * pitch + pitch / 2));
    };
    QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, at(first));
    if (last != first)
        QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, at(last));
    ASSERT_TRUE(waitUntil([&] { return list.selCount == last - first + 1; }, 30000));
    ASSERT_EQ(s.w->multiSelectList, &list);
}

// The grave accent key held while `key` is typed to `window`: with it held, every key typed
// to the program's windows is a sound-effect hot key.
inline void typeHotKey(QWidget* window, char key) {
    platform::HeldKeys::instance();
    QTest::keyPress(window, Qt::Key_QuoteLeft, Qt::NoModifier);
    QTest::keyClick(window, key);
    QTest::keyRelease(window, Qt::Key_QuoteLeft, Qt::NoModifier);
}
