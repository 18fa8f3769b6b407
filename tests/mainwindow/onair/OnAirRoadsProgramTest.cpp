// What the window does for the cueing and the transitions on air, in the program as main()
// builds it with imported MP3 tracks: the Loop Playlist button and a playlist's ":load" when
// the last rows have lost their files, the end of a playlist that names the next one, a
// request's note as its track is cued, the quit stopping the cueing, the longest play, Seg &
// Set, a "Top of Hour" marker opened as the next row, a Segue pressed as the cue steps back onto a
// marker, a track whose chapters play as tracks, a deck that stands at its start under a lit
// Play button, a row whose file may not be read passed over and reported with where its file
// lies, a track deleted before it was cued passed over though a new file of its name took its
// number, and a file cut short, or written over after it was cued, on air through either player.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

#include "../StationProgram.h"
#include "../WrittenOver.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "core/encodedecode_fileid.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"
#include "editor/EditorControls.h"
#include "editor/edit1.h"
#include "logging/playlog/PlayLog.h"
#include "logging/report1.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/playlists/Form1PlaylistLoads.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "mainwindow/requests/DisplayNote.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"
#include "playlists/files/PlaylistLoadRunner.h"
#include "playlists/files/PlaylistsFolder.h"
#include "preferences/outputs/GlobalTrackTimesRows.h"
#include "support/AnsweringAlert.h"
#include "support/AsUnprivilegedUser.h"
#include "support/PlayLogLines.h"
#include "support/SetClock.h"

namespace {

struct Case {
    const char* name;
    std::function<void(StationProgram&)> run;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A saved playlist of the records' files, then `directives` as lines of their own.
void writePlaylist(StationProgram& s, const QString& name, const std::vector<std::int64_t>& records,
                   const QStringList& directives = {}) {
    QFile file(QDir(playlistsFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const std::int64_t r : records) file.write(s.fileOf(r).toUtf8() + '\n');
    for (const QString& line : directives) file.write(line.toUtf8() + '\n');
}

// The saved playlist loaded into the playlist, as Open in the playlists pane loads it.
void loadPlaylist(const QString& name) {
    PlaylistLoadOptions options;
    options.destination = PlaylistDestination::toPlaylist;
    options.clearList = true;
    PlaylistLoadRunner& loads = playlistLoads();
    loads.setPlaylistsFolder(playlistsFolder());
    ASSERT_TRUE(loads.loadNamed(name, options));
    ASSERT_TRUE(waitUntil([&] { return !loads.busy(); }, 30000));
}

void press(ZuButtonMod::ZuButton* button) { OpenedProgram::press(button); }

// The rest of the line of `text` after `start`; empty when `start` is not in it.
QString lineAfter(const QString& text, const QString& start) {
    const qsizetype at = text.indexOf(start);
    return at < 0 ? QString() : text.mid(at + start.size()).section(u'\n', 0, 0);
}

// How the end of the record's file location reads: its folder and its name.
QString shownTail(StationProgram& s, std::int64_t record) {
    const QFileInfo file(s.fileOf(record));
    return file.dir().dirName() + u'/' + file.fileName();
}

const Case kCases[] = {
    {"LoopPlaylistStartsOverPastAMissingLastRow",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         ASSERT_TRUE(QFile::remove(s.fileOf(t[1])));
         s.queue({t[0], t[1]});
         ASSERT_TRUE(waitUntil([&] { return s.w->looppl()->isEnabled(); }, 30000));
         if (!s.w->looppl()->value()) press(s.w->looppl());
         ASSERT_TRUE(s.w->looppl()->value());
         ASSERT_TRUE(s.play());
         EXPECT_TRUE(waitUntil([&] { return s.playlist().cueOffset == 0; }, 20000))
             << "the cue offset stands at " << s.playlist().cueOffset << ", next "
             << s.w->DeckNext->dbRecord() << ", on air " << s.w->DeckCurrent->dbRecord() << " at "
             << s.w->movieticks << ", loop " << s.w->looppl()->value();
         EXPECT_TRUE(s.cued(t[0])) << "the first row is cued again";
     }},
    {"ATrackPlayingItsChaptersAsTracksStartsAtItsNextChapter",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         // In the track's editor: two chapters, at 5 s and 15 s, played as tracks of their own.
         Menu::instance().commands().setFrontWindowForTesting([&]() -> QWidget* { return s.w; });
         FormEditor* side = FormEditor::of(*s.w);
         ASSERT_NE(side, nullptr);
         edit1& editor = side->editor();
         editor.runModal = [](edit1& e) { e.show(); };
         s.w->currentSelectedRecord = t[1];
         ASSERT_TRUE(Menu::instance().commands().dispatch(QStringLiteral("FileEdit")));
         ASSERT_TRUE(waitUntil([&] { return editor.isVisible(); }, 30000));
         editor.chapters->addRow(QString(), QStringLiteral("00:05.00"));
         editor.chapters->addRow(QString(), QStringLiteral("00:15.00"));
         editor.chapterCycleAsTrack->setChecked(true);
         editor.save->click();
         editor.ButtonClickTimer_Action();
         Menu::instance().commands().setFrontWindowForTesting(
             [] { return QApplication::activeWindow(); });
         zuDb& db = zuDbMod::zuData();
         ASSERT_EQ(db.chapters(t[1], 0).size(), 2);
         ASSERT_TRUE(db.chapterCycle(t[1], 0, 0));
         s.queue({t[0], t[1]});
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         press(s.w->Segway());
         ASSERT_TRUE(s.onAir(t[1]));
         Controler& deck = *s.w->DeckCurrent;
         EXPECT_DOUBLE_EQ(deck.CueMark, 5) << "the deck's cue mark at the first chapter";
         EXPECT_TRUE(waitUntil([&] { return deck.player()->GetPosition() >= 5; }, 30000))
             << "played from its first chapter: " << deck.player()->GetPosition();
         EXPECT_LT(deck.player()->GetPosition(), 10);
         EXPECT_TRUE(db.segueTime(t[1], 0).startsWith(QStringLiteral("00:15")))
             << "it ends where the next chapter starts: " << db.segueTime(t[1], 0).toStdString();
         EXPECT_EQ(db.chapterCue(t[1], 0, 0), 1) << "the next play takes the second chapter";
     }},
    {"AMissingLastRowLoadsThePlaylistNamedNext",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         writePlaylist(s, QStringLiteral("Evening"), {t[2]});
         writePlaylist(s, QStringLiteral("Morning"), {t[0], t[1]},
                       {QStringLiteral(":load Evening")});
         loadPlaylist(QStringLiteral("Morning"));
         ASSERT_EQ(s.w->loadnext, QStringLiteral("Evening"));
         ASSERT_TRUE(QFile::remove(s.fileOf(t[1])));
         ASSERT_TRUE(s.play());
         EXPECT_TRUE(s.cued(t[2]))
             << "Evening's row waits next: next " << s.w->DeckNext->dbRecord() << ", on air "
             << s.w->DeckCurrent->dbRecord() << ", rows waiting " << s.playlist().cueCount()
             << ", cue offset " << s.playlist().cueOffset << ", loading " << playlistLoads().busy()
             << ", named next \"" << s.w->loadnext.toStdString()
             << "\", the report: " << report1::instance().text().toStdString();
         EXPECT_EQ(s.playlist().CuedRecord(1), t[2]);
     }},
    {"TheLastRowOnAirLoadsThePlaylistNamedNext",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         writePlaylist(s, QStringLiteral("Evening"), {t[2]});
         writePlaylist(s, QStringLiteral("Morning"), {t[0], t[1]},
                       {QStringLiteral(":load Evening")});
         loadPlaylist(QStringLiteral("Morning"));
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         press(s.w->Segway());
         ASSERT_TRUE(s.onAir(t[1]));
         EXPECT_TRUE(s.cued(t[2])) << "Evening's row waits next";
     }},
    {"ARequestsNoteShowsAsItsTrackIsCued",
     [](StationProgram& s) {
         const std::int64_t r = s.tracks[1];
         s.w->addRequest(r);
         s.w->requestNotes.insert(r, QStringLiteral("For Ann, from Bob"));
         s.queue({r});
         ASSERT_TRUE(s.cued(r));
         DisplayNote* note = DisplayNote::existing();
         ASSERT_NE(note, nullptr);
         EXPECT_TRUE(waitUntil([&] { return note->isVisible(); }, 30000));
         EXPECT_EQ(note->upperNote(), QStringLiteral("For Ann, from Bob"));
         EXPECT_TRUE(note->upperTrack().contains(QStringLiteral("Track 02")))
             << note->upperTrack().toStdString();
         note->close();
     }},
    {"ARowWhoseFileMayNotBeReadIsPassedOverAndReportedWithWhereItLies",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         ASSERT_TRUE(AsUnprivilegedUser::openToOthers(s.media.path()));
         ASSERT_TRUE(QFile::setPermissions(s.fileOf(t[1]), QFileDevice::Permissions()));
         {
             // The window's thread runs as an unprivileged user: root reads every file.
             AsUnprivilegedUser user;
             ASSERT_TRUE(user.dropped());
             s.queue({t[1], t[2]});
             ASSERT_TRUE(s.cued(t[2])) << "the row after it is cued";
         }
         const QString said = QStringLiteral("does not have permissions to read the file:\n");
         EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(said); }, 30000))
             << "the report window: " << report1::instance().text().toStdString();
         EXPECT_TRUE(lineAfter(report1::instance().text(), said).contains(shownTail(s, t[1])))
             << report1::instance().text().toStdString();
     }},
    {"ACueAskedForOnceTheQuitBeganStopsTheCueTimer",
     [](StationProgram& s) {
         Timer* timer = s.w->CueNextDelay();
         ASSERT_NE(timer, nullptr);
         ASSERT_NE(timer->mode(), Timer::Off);
         encodedecode::setQuitnow(true);
         s.queue({s.tracks[0]});
         EXPECT_EQ(timer->mode(), Timer::Off);
         EXPECT_NE(s.w->DeckNext->dbRecord(), s.tracks[0]) << "nothing is cued";
         encodedecode::setQuitnow(false);
     }},
    {"TheLongestPlayBecomesTheCuedTracksSeguePoint",
     [](StationProgram& s) {
         GlobalTrackTimesRows* times = s.w->outputs()->trackTimes();
         ASSERT_NE(times, nullptr);
         times->endField()->setText(QStringLiteral("00:20"));
         if (!times->endBox()->isChecked()) times->endBox()->click();
         ASSERT_TRUE(times->endBox()->isChecked());
         s.queue({s.tracks[0]});
         ASSERT_TRUE(s.cued(s.tracks[0]));
         EXPECT_DOUBLE_EQ(s.w->DeckNext->lengthSegueTime(), 20.0);
         times->endBox()->click();
     }},
    {"SegAndSetStoresTheOutgoingPositionAsItsSegueTime",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         zuDb& db = zuDbMod::zuData();
         const QString before = db.segueTime(t[0], 0);
         s.queue({t[0], t[1]});
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         ASSERT_TRUE(waitUntil([&] { return s.w->movieticks > 2; }, 30000));
         AnsweringAlert yes(2);
         ScopedSeam<encodedecode::AlertService> alerts(&yes);
         press(s.w->segandset());
         ASSERT_TRUE(s.onAir(t[1]));
         ASSERT_EQ(yes.shown.size(), 1) << yes.shown.join(u'|').toStdString();
         const QString after = db.segueTime(t[0], 0);
         EXPECT_NE(after, before);
         const double seconds = db.lengthSeconds(t[0], 0);
         EXPECT_GT(seconds, 2);
         EXPECT_LT(seconds, 10);
         // The new segue point goes into the program's own tag of the file too.
         EXPECT_EQ(encodedecode::resRead(5, QFileInfo(s.fileOf(t[0]))), after);
     }},
    {"ATopOfHourMarkerOpenedAsTheNextRowBeforeTheHourKeepsTheTracksAfterIt",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         SetClock clock;
         clock.at = QDateTime(QDate(2026, 12, 14), QTime(14, 58, 0));
         ScopedSeam<platform::TimeSource> time(&clock);
         const QString top = QStringLiteral("Top of Hour");
         s.playlist().insertRows({t[0], t[1], t[2], t[3], -3, t[0]}, 1,
                                 {QString(), QString(), QString(), QString(), top, QString()},
                                 false);
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         // A playlist of one "Top of Hour" marker opened before the waiting rows: the cueing
         // passes it as the next row, and the station is in time for the hour.
         writePlaylist(s, QStringLiteral("Hour"), {}, {QStringLiteral(":marker ") + top});
         PlaylistLoadOptions options;
         options.insertAtTop = true;
         PlaylistLoadRunner& loads = playlistLoads();
         loads.setPlaylistsFolder(playlistsFolder());
         ASSERT_TRUE(loads.loadNamed(QStringLiteral("Hour"), options));
         ASSERT_TRUE(waitUntil([&] { return !loads.busy(); }, 30000));
         ASSERT_TRUE(waitUntil([&] { return s.playlist().cueOffset == 2; }, 30000))
             << "the marker is passed over";
         ASSERT_TRUE(s.cued(t[1]));
         clock.at = clock.at.addSecs(60);
         press(s.w->Segway());
         ASSERT_TRUE(s.onAir(t[1]));
         ASSERT_TRUE(s.cued(t[2]));
         // Past the hour the next track plays: the rows up to the next marker are not passed
         // over, as they would be had the station not been in time.
         clock.at = QDateTime(clock.at.date(), QTime(15, 1, 0));
         press(s.w->Segway());
         EXPECT_TRUE(s.onAir(t[2])) << "on air: " << s.w->DeckCurrent->dbRecord();
     }},
    {"ADeckStandingAtItsStartIsStartedAgainBeforeItIsSkipped",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         ASSERT_TRUE(s.w->AutoSegIsOn);
         s.queue({t[0], t[1]});
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         // Its player stands at the start under the lit Play button, as a start that did not
         // take leaves it: no sound, a position of 0.
         Controler& deck = *s.w->DeckCurrent;
         deck.host().pauseAtSample(0, deck.Channel);
         ASSERT_TRUE(waitUntil([&] { return s.w->movieticks == 0; }, 30000)) << s.w->movieticks;
         ASSERT_TRUE(deck.playbutt->value());
         // The stuck-start watchdog nudges it three times, the last time starting it again:
         // the track plays on instead of being skipped.
         EXPECT_TRUE(waitUntil(
             [&] {
                 return s.w->DeckCurrent->dbRecord() == t[0] && s.w->movieticks > 1 &&
                        s.w->DeckCurrent->player()->isPlaying();
             },
             30000))
             << "on air " << s.w->DeckCurrent->dbRecord() << " at " << s.w->movieticks;
         EXPECT_TRUE(s.cued(t[1])) << "the next row still waits";
     }},
    {"ASeguePressedAsTheCueStepsBackOntoAMarkerPlaysTheRowAfterIt",
     [](StationProgram& s) {
         const auto& t = s.tracks;
         s.playlist().insertRows({t[0], -3, t[1], t[2]}, 1,
                                 {QString(), QStringLiteral("News"), QString(), QString()}, false);
         ASSERT_TRUE(s.play());
         ASSERT_TRUE(s.cued(t[1]));
         ASSERT_EQ(s.playlist().cueOffset, 2) << "the cue stands on the marker";
         // Cue Position Back puts the marker next again, and Segue comes before the cueing
         // has passed it.
         s.w->pl_rew_click();
         ASSERT_EQ(s.playlist().CuedRecord(1), -3);
         press(s.w->Segway());
         ASSERT_TRUE(s.onAir(t[1])) << "on air " << s.w->DeckCurrent->dbRecord();
         EXPECT_EQ(s.playlist().cueOffset, 3);
         EXPECT_TRUE(s.cued(t[2]));
         EXPECT_FALSE(report1::instance().text().contains(QStringLiteral("Passed over")))
             << report1::instance().text().toStdString();
     }},
};

class OnAirRoadsProgram : public ::testing::TestWithParam<Case> {};

TEST_P(OnAirRoadsProgram, Case) {
    StationProgram station(4);
    ASSERT_TRUE(station.ready(4));
    GetParam().run(station);
}

INSTANTIATE_TEST_SUITE_P(Roads, OnAirRoadsProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// An album ripped again into a folder beside its first one after that one's files were
// deleted, on the program as main() builds it with the album imported the day before: the
// second track's file was deleted before the track was ever cued, and the file system gave its
// number to the new "Track 02.mp3" beside it. The playlist plays past the track, told once as
// missing; the new file never goes on air and never into the track's record.
TEST(ReusedFileNumberOnAirProgram, ATrackDeletedUncuedIsToldMissingAndNotTakenForItsNamesake) {
    StationProgram s(0);
    ASSERT_TRUE(s.w);
    const QString album = QDir::homePath() + QStringLiteral("/Music/Album");
    const QString again = QDir::homePath() + QStringLiteral("/Music/Album again");
    ASSERT_TRUE(QDir().mkpath(album) && QDir().mkpath(again));
    std::vector<importedtracks::Track> files;
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("Track %1").arg(i, 2, 10, QLatin1Char('0'));
        importedtracks::Track t{name + QStringLiteral(".mp3"), 30, 330 + 110 * i};
        t.title = name;
        files.push_back(t);
        ASSERT_TRUE(importedtracks::write(album, t));
    }
    std::map<QString, std::int64_t> imported;
    {
        SetClock yesterday;
        yesterday.at = QDateTime::currentDateTime().addDays(-1);
        ScopedSeam<platform::TimeSource> time(&yesterday);
        imported = importedtracks::importFolder(*s.w, album);
    }
    ASSERT_TRUE(windowInFront(s.w));
    const std::int64_t first = imported[QStringLiteral("Track 01.mp3")];
    const std::int64_t gone = imported[QStringLiteral("Track 02.mp3")];
    const std::int64_t last = imported[QStringLiteral("Track 03.mp3")];
    ASSERT_TRUE(first > 0 && gone > 0 && last > 0) << imported.size() << " imported";
    zuDb& db = zuDbMod::zuData();
    const QString stored = db.filepath(gone, 0);
    ASSERT_TRUE(QFile::remove(s.fileOf(gone)));
    ASSERT_TRUE(importedtracks::write(again, files[1]));  // the same name, sound and size
    const QFileInfo namesake(QDir(again).filePath(files[1].file));
    if (!namesake.birthTime().isValid()) GTEST_SKIP() << "no birth times on this disk";
    // The file system hands a freed number to a new file when it likes: the record holds the
    // number the new file got, as it held the deleted file's.
    const std::uint64_t number = encodedecode::ZuGetFileID(namesake);
    ASSERT_NE(number, 0u);
    db.fileID(gone, 0, number);

    s.queue({first, gone, last});
    ASSERT_TRUE(s.play());
    EXPECT_TRUE(s.cued(last)) << "next " << s.w->DeckNext->dbRecord() << ", the track's file now "
                              << db.filepath(gone, 0).toStdString();
    const QString told = TR::TRMissingFile_col() + u' ' + db.displayTitleAndArtist(gone, 0, false);
    EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(told); }, 30000))
        << "the report window: " << report1::instance().text().toStdString();
    EXPECT_EQ(report1::instance().text().count(told), 1);
    EXPECT_TRUE(waitUntil(
        [&] { return playLogHas(TR::TRMissing() + QStringLiteral(": ") + stored); }, 30000));
    EXPECT_EQ(db.filepath(gone, 0).toStdString(), stored.toStdString());
    EXPECT_EQ(db.fileID(gone, 0), number);
    press(s.w->Segway());
    EXPECT_TRUE(s.onAir(last)) << "on air " << s.w->DeckCurrent->dbRecord();
}

// A file cut short on air through each of the players an MP3 can play through, and of each
// kind: a track imported whole whose file has since lost its second half, an MP3 header still
// stating the whole 24 s, an Ogg file (Vorbis or Opus) stating none beyond where its data now
// ends. The deck's length is where its sound ends and the next row follows there, as at the
// end of any track; the report window says it ended prematurely, once, naming it, with the
// length the file states or its record holds and where its sound stopped; the day's play log
// gives the length heard. The library's record keeps the length it was imported with.
struct CutShort {
    const char* name;
    OpenedProgram::StoredSettings stored;
    const char* file = "Cut Short.mp3";
    QStringList encoding = {};  // ffmpeg's options for its sound
};
void PrintTo(const CutShort& c, std::ostream* out) { *out << c.name; }

class CutShortOnAirProgram : public ::testing::TestWithParam<CutShort> {};

// The length column of the play log's line of the record: queued, or written to the day's file.
QString loggedLength(std::int64_t record, const QString& title) {
    for (const PlayLog::Entry& e : PlayLog::instance().queue())
        if (e.record == record) return e.values.value(6);
    for (const QString& line : playLogWritten().split(u'\n'))
        if (line.section(u'\t', 2, 2) == title) return line.section(u'\t', 8, 8);
    return {};
}

TEST_P(CutShortOnAirProgram, EndsWhereItsSoundEndsIsToldOnceAndLogsWhatWasHeard) {
    StationProgram s(1, 30, GetParam().stored);
    ASSERT_TRUE(s.ready(1));
    const std::int64_t cut =
        s.importThenCutInHalf(QString::fromUtf8(GetParam().file), 24, GetParam().encoding);
    ASSERT_GT(cut, 0);
    s.queue({cut, s.tracks[0]});
    ASSERT_TRUE(s.play());
    // Half of the file's bytes: half of its sound, less an Ogg Vorbis file's set-up pages.
    const double heard = s.w->DeckCurrent->Length();
    EXPECT_GT(heard, 9.0);
    EXPECT_LT(heard, 13.0) << "the deck's length is where its sound ends";
    EXPECT_TRUE(s.onAir(s.tracks[0], 30000)) << "the next row follows";
    const QString said = QStringLiteral("A track stalled or ended prematurely");
    EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(said); }, 30000))
        << "the report window: " << report1::instance().text().toStdString();
    const QString report = report1::instance().text();
    EXPECT_TRUE(report.contains(QStringLiteral("Cut Short"))) << report.toStdString();
    EXPECT_EQ(report.count(said), 1) << "told once";
    EXPECT_TRUE(lineAfter(report, QStringLiteral("Length: ")).startsWith(QStringLiteral("00:24")))
        << report.toStdString();
    EXPECT_TRUE(
        lineAfter(report, QStringLiteral("Stalled At: "))
            .startsWith(encodedecode::convertTimeSecondsToDisplay(heard, false, false, false)))
        << report.toStdString();
    EXPECT_EQ(loggedLength(cut, QStringLiteral("Cut Short")), zuDbData::displayLength(heard));
    EXPECT_GT(zuDbMod::zuData().lengthSeconds(cut, 0), 23) << "the record keeps its length";
}

// The two players an MP3 plays through on a deck.
const CutShort kPlayers[] = {
    {"TheTracksPlayer", {}},
    {"TheAlternatePlayer", {{SettingsIds::Mp3FixOn, QStringLiteral("1")}}}};
std::string playerName(const ::testing::TestParamInfo<CutShort>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Players, CutShortOnAirProgram, ::testing::ValuesIn(kPlayers), playerName);

// An MP3 written without its length frame states the length its size gives, as cut.
const QStringList kNoLengthFrame = {"-write_xing", "0"};
const CutShort kKinds[] = {
    {"AnMp3WithoutItsLengthFrame", {}, "Cut Short.mp3", kNoLengthFrame},
    {"AnMp3WithoutItsLengthFrameOnTheAlternatePlayer",
     {{SettingsIds::Mp3FixOn, QStringLiteral("1")}},
     "Cut Short.mp3",
     kNoLengthFrame},
    {"AnOggVorbisFile", {}, "Cut Short.ogg"},
    {"AnOpusFile", {}, "Cut Short.ogg", {"-c:a", "libopus", "-ar", "48000"}},
    {"AnAacFile", {}, "Cut Short.m4a", {"-c:a", "aac", "-movflags", "+faststart"}},
    {"AFlacFile", {}, "Cut Short.flac"},
    {"AWavFile", {}, "Cut Short.wav"}};

INSTANTIATE_TEST_SUITE_P(Kinds, CutShortOnAirProgram, ::testing::ValuesIn(kKinds), playerName);

// A whole MP3 of a varying bit rate written without its length frame (15 s of silence, then
// 15 s of noise): its players estimate its length from the bit rate of its first frames, far
// beyond where its sound ends; the import measures it. The deck ends where its sound ends
// and the next row follows, and nobody is told the file was cut short: nothing was cut.
TEST(WholeFileOnAirProgram, AnMp3WithoutItsLengthFrameIsNotToldCutShortAtItsRealEnd) {
    StationProgram s(1, 30);
    ASSERT_TRUE(s.ready(1));
    const QString path = QDir(s.media.path()).filePath(QStringLiteral("Varying.mp3"));
    ASSERT_TRUE(importedtracks::run(
        QStringLiteral("ffmpeg"), {"-y",
                                   "-loglevel",
                                   "error",
                                   "-f",
                                   "lavfi",
                                   "-i",
                                   "anullsrc=r=44100:cl=stereo:d=15",
                                   "-f",
                                   "lavfi",
                                   "-i",
                                   "anoisesrc=d=15:a=0.5:r=44100",
                                   "-filter_complex",
                                   "[1]aformat=channel_layouts=stereo[n];[0][n]concat=n=2:v=0:a=1",
                                   "-c:a",
                                   "libmp3lame",
                                   "-q:a",
                                   "2",
                                   "-write_xing",
                                   "0",
                                   path}));
    const auto found = importedtracks::importFolder(*s.w, s.media.path());
    ASSERT_EQ(found.count(QStringLiteral("Varying.mp3")), 1u);
    const std::int64_t whole = found.at(QStringLiteral("Varying.mp3"));
    s.queue({whole, s.tracks[0]});
    ASSERT_TRUE(s.play());
    EXPECT_TRUE(s.onAir(s.tracks[0], 90000)) << "the next row follows at its sound's end";
    EXPECT_FALSE(
        report1::instance().text().contains(QStringLiteral("A track stalled or ended prematurely")))
        << report1::instance().text().toStdString();
}

// A track whose file is overwritten with what is not sound once it plays, through each player:
// its decoder holds the seconds it read ahead, then the data stops decoding. (Overwritten
// while it waited cued, it would be opened again at its turn and passed over.)
// The deck learns its new end while the sound before it still plays (so the segue comes
// there, with no silence after it), the next row follows, the operator is told once with the
// cause, and the day's play log gives the length heard.
class OverwrittenOnAirProgram : public ::testing::TestWithParam<CutShort> {};

TEST_P(OverwrittenOnAirProgram, EndsWhereItsSoundStoppedIsToldOnceAndLogsWhatWasHeard) {
    StationProgram s(1, 30, GetParam().stored);
    ASSERT_TRUE(s.ready(1));
    importedtracks::Track t{QStringLiteral("Written Over.mp3"), 24, 990};
    t.title = QStringLiteral("Written Over");
    const std::int64_t over = s.importTracks({t})[0];
    ASSERT_GT(over, 0);
    s.queue({over, s.tracks[0]});
    ASSERT_TRUE(s.play());
    overwriteWithText(s.fileOf(over));
    Controler* deck = s.w->DeckCurrent;
    MyPlayer* player = deck->player();
    ASSERT_TRUE(waitUntil([&] { return deck->Length() < 20; }, 20000))
        << "the deck's length stays " << deck->Length();
    const double heard = deck->Length();
    EXPECT_GT(heard, 1.0);
    EXPECT_LT(player->GetPosition(), heard) << "its new end is known while its sound plays";
    EXPECT_TRUE(s.onAir(s.tracks[0], 30000)) << "the next row follows";
    const QString said = QStringLiteral("could not be read on from where its sound stopped");
    EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(said); }, 30000))
        << "the report window: " << report1::instance().text().toStdString();
    const QString report = report1::instance().text();
    EXPECT_EQ(report.count(said), 1) << "told once";
    EXPECT_EQ(report.count(QStringLiteral("ended prematurely")), 1) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Written Over"))) << report.toStdString();
    EXPECT_TRUE(lineAfter(report, QStringLiteral("Length: ")).startsWith(QStringLiteral("00:2")))
        << report.toStdString();
    EXPECT_TRUE(
        lineAfter(report, QStringLiteral("Stalled At: "))
            .startsWith(encodedecode::convertTimeSecondsToDisplay(heard, false, false, false)))
        << report.toStdString();
    EXPECT_EQ(loggedLength(over, QStringLiteral("Written Over")), zuDbData::displayLength(heard));
}

INSTANTIATE_TEST_SUITE_P(Players, OverwrittenOnAirProgram, ::testing::ValuesIn(kPlayers),
                         playerName);

}  // namespace
