/*
 * Runs zuDb::fixPlaylistAndEventReferences on real files in a temporary data folder and compares
 * the bytes left on disk. The fixture points the process-wide libpath at that folder; a test then
 * writes playlists and event files, calls the rename with an old name, a new name and a kind, and
 * reads the files back. Files that must be left alone get an old modification time first, since
 * equal bytes alone would not reveal a needless rewrite. Effects on the user interface are seen
 * through two doubles that write to one shared call list.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../core/UiServicesDouble.h"
#include "ScanUiDouble.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"

using namespace encodedecode;

namespace {

class FixReferences : public ::testing::Test {
  protected:
    void SetUp() override {
        letReporterRun();  // an error left pending by an earlier test is not ours
        ui.reports.clear();
        ui.calls.clear();
        scanUi.calls = &ui.calls;
        oldLibpath = libpath();
        setLibpath(dir.path());
        QDir(dir.path()).mkpath("Events/Sub");
        QDir(dir.path()).mkpath("Playlists/Sub");
    }
    // Runs before the members are destroyed, so libpath no longer names the temporary folder when
    // dir deletes it.
    void TearDown() override { setLibpath(oldLibpath); }

    // Makes no folders: the parent must exist, which is why SetUp creates Events/Sub and
    // Playlists/Sub. The file is closed on return, so the bytes are on disk before the caller goes
    // on.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray read(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Puts the file's modification time an hour back, to tell whether it was rewritten.
    QString aged(const QString& path) {
        QFile f(path);
        // ReadWrite keeps the content; WriteOnly alone would empty the file before its time is
        // set.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        return path;
    }
    // Means something only for a file that went through aged(): that one is 3600 s old, a
    // rewritten one about 0 s, and the limit of 1800 s lies midway. A file fresh from write()
    // counts as touched.
    bool untouched(const QString& path) {
        return QFileInfo(path).lastModified() < QDateTime::currentDateTime().addSecs(-1800);
    }

    QTemporaryDir dir;
    QString oldLibpath;
    UiServicesDouble ui;
    ScanUiDouble scanUi;
    zuDb db;
};

// A reference counts when the whole name follows its keyword and ends at a tab or the end of the
// line, in any letter case. So ":cat rock" changes, while "Rock Ballads" runs on and "Hard Rock"
// starts otherwise. ":load Rock" names a playlist, not a category. Line ends stay as they were,
// CRLF or none at all.
TEST_F(FixReferences, CategoryRenameRewritesOnlyWholeReferences) {
    const QString playlist =
        write("Playlists/Evening",
              ":cat Rock\r\n:cat Rock Ballads\r\n:cat Hard Rock\r\n:cat rock\r\n"
              ":load Rock\r\nlast line without end :cat Rock");
    const QString events = write("Events/Week",
                                 "Mon\t08:00\tInsert Category: Rock\tx\n"
                                 "Tue\t09:00\tInsert Category: Rock\tInsert Category: Rock\n"
                                 "Wed\t10:00\tInsert Category: Rocky\ty\n");
    // Lies in the data folder itself, not in Events, and is rewritten all the same.
    const QString backup = write("Kelvara Events Backup", "Thu\tInsert Category: ROCK\n");
    // Holds a true match, so only its place in a subfolder keeps it from being rewritten.
    const QString nested = aged(write("Playlists/Sub/Inner", ":cat Rock\n"));
    const QString plain = aged(write("Playlists/Other", ":cat Jazz\n"));
    const QString empty = aged(write("Events/Empty", ""));

    db.fixPlaylistAndEventReferences("Rock", "Classic Rock", "category");

    EXPECT_EQ(read(playlist),
              ":cat Classic Rock\r\n:cat Rock Ballads\r\n:cat Hard Rock\r\n"
              ":cat Classic Rock\r\n:load Rock\r\n"
              "last line without end :cat Classic Rock");
    EXPECT_EQ(read(events),
              "Mon\t08:00\tInsert Category: Classic Rock\tx\n"
              "Tue\t09:00\tInsert Category: Classic Rock\tInsert Category: Classic "
              "Rock\n"
              "Wed\t10:00\tInsert Category: Rocky\ty\n");
    EXPECT_EQ(read(backup), "Thu\tInsert Category: Classic Rock\n");
    for (const QString& path : {nested, plain, empty})
        EXPECT_TRUE(untouched(path)) << path.toStdString();
    EXPECT_TRUE(ui.calls.isEmpty());  // no wait window for a category
    EXPECT_TRUE(ui.reports.empty());
}

TEST_F(FixReferences, OtherEncodingsStayByteForByte) {
    QByteArray utf16("\xFF\xFE");
    // Puts a zero byte after each ASCII character, which makes UTF-16 little-endian behind its
    // byte-order mark. Read as text the file has a match, but the bytes of ":cat Rock" never stand
    // side by side.
    for (const char c : QByteArray(":cat Rock\n")) utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    const QString wide = aged(write("Playlists/Wide", utf16));
    // A line in Mac Roman (not UTF-8) beside a UTF-8 line with a byte-order mark.
    const QString mixed = write("Playlists/Mixed",
                                "\xEF\xBB\xBF:cat Rock\n\x8E"
                                "t\xE9 :cat Rock\n:cat \xC3\x89t\xC3\xA9\n");

    db.fixPlaylistAndEventReferences("Rock", "Roll", "category");
    EXPECT_TRUE(untouched(wide));
    // The bytes 8E and E9 are not valid UTF-8 here; decoding the file and encoding it again would
    // replace them.
    EXPECT_EQ(read(mixed),
              "\xEF\xBB\xBF:cat Roll\n\x8E"
              "t\xE9 :cat Roll\n:cat \xC3\x89t\xC3\xA9\n");

    // Letter case is ignored beyond ASCII in UTF-8 text.
    db.fixPlaylistAndEventReferences("été", "Summer", "category");
    // The old name was given with a small é (C3 A9), the file had a capital É (C3 89).
    EXPECT_EQ(read(mixed),
              "\xEF\xBB\xBF:cat Roll\n\x8E"
              "t\xE9 :cat Roll\n:cat Summer\n");
}

TEST_F(FixReferences, TrackRenameTouchesEventsOnly) {
    const QString events = write("Events/Week", "Mon\tInsert Track: Song Band\t\n");
    const QString playlist = aged(write("Playlists/P", " Track: Song Band\t\n"));
    // The kind is given in capitals and still understood. The brackets in the new name must arrive
    // as plain text.
    db.fixPlaylistAndEventReferences("Song Band", "Song (Live) Band", "TRACK");
    EXPECT_EQ(read(events), "Mon\tInsert Track: Song (Live) Band\t\n");
    EXPECT_TRUE(untouched(playlist));
    EXPECT_TRUE(ui.calls.isEmpty());
}

TEST_F(FixReferences, PlaylistRenameUpdatesLoadsEventsAndThePendingName) {
    const QString playlist = write("Playlists/Morning", ":load Drive\n:load Drive Time\n");
    const QString events = write("Events/Week", "Fri\tLoad Playlist: Drive\n");
    // Differs from the old name in letter case only, and still has to follow the rename.
    scanUi.loadnextName = "drive";
    db.fixPlaylistAndEventReferences("Drive", "Commute", "playlist");
    EXPECT_EQ(read(playlist), ":load Commute\n:load Drive Time\n");
    EXPECT_EQ(read(events), "Fri\tLoad Playlist: Commute\n");
    EXPECT_EQ(scanUi.loadnextName, "Commute");
    EXPECT_EQ(ui.calls, QStringList({"wait1.showme(0)", "wait1.hideme"}));

    scanUi.loadnextName = "Other";
    db.fixPlaylistAndEventReferences("Commute", "Drive", "playlist");
    EXPECT_EQ(scanUi.loadnextName, "Other");
}

TEST_F(FixReferences, AFileThatCannotBeReplacedIsKeptAndToldByName) {
    // The file size limit of a child process stands in for a full disk: the large file
    // cannot be written again, the small one can.
    QByteArray big;
    while (big.size() < 256 * 1024) big += ":cat Rock\n";
    // 26215 lines of 10 bytes. With "Pop" each line has 9, so the new text is still 235935 bytes,
    // well over the child's limit of 65536.
    const QString stuck = write("Playlists/Big", big);
    const QString fine = write("Playlists/Fine", ":cat Rock\n");
    // The limit binds only the process that sets it, so the parent can go on writing. The child
    // leaves through _exit, which runs no destructors; otherwise its copy of dir would delete the
    // folder the parent still has to read.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        db.fixPlaylistAndEventReferences("Rock", "Pop", "category");
        // Delivers pending error reports, so that an empty ui.reports really means there were
        // none.
        letReporterRun();
        // One line in the report window, for the file that still names the old category; no
        // error report.
        const bool told =
            ui.logLines.size() == 1 &&
            ui.logLines[0].startsWith(QString::fromUtf8(
                "The category \u201CRock\u201D was renamed \u201CPop\u201D, but \u201CBig\u201D "
                "still names it \u201CRock\u201D: cannot write ")) &&
            ui.logLines[0].contains(stuck);
        ::_exit(!ui.reports.empty() ? 1 : told ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the file that could not be rewritten is an error report; 2: it is not told";
    EXPECT_EQ(read(stuck), big);
    EXPECT_EQ(read(fine), ":cat Pop\n");
    // Hidden files are counted too, so a half-written temporary file left beside the two playlists
    // would show.
    EXPECT_EQ(QDir(dir.path() + "/Playlists").entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(FixReferences, NoDataFolderNoWork) {
    setLibpath(QString());
    db.fixPlaylistAndEventReferences("Rock", "Pop", "playlist");
    // The wait window is closed again even when there is nothing to go through.
    EXPECT_EQ(ui.calls, QStringList({"wait1.showme(0)", "wait1.hideme"}));
    EXPECT_TRUE(ui.reports.empty());
}

}  // namespace
