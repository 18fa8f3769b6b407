// The coming-up page: the next listable rows (breaks, markers and excluded categories left
// out), at most 20 of the first 100 positions, numbered codes per row, one write 3 s after a
// burst of changes, the backup saved first, and the template's extension naming the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LoggingTestFolder.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/ComingUpPage.h"
#include "logging/playlog/PlayLogHost.h"
#include "platform/Seam.h"

namespace {

// Plays the part of the play log: a test sets the rows, where positive numbers are records and
// negative ones are rows that are no track. The backup count also tells a test that a write has
// taken place.
struct ComingUpHost final : PlayLogHostDefaults {
    std::vector<std::int64_t> rows;
    int backups = 0;
    std::vector<std::int64_t> upcomingRecords(int positions) override {
        // The smaller of the two counts keeps the end iterator inside the vector when fewer rows
        // exist than were asked for.
        return {rows.begin(), rows.begin() + std::min<std::size_t>(rows.size(), positions)};
    }
    void playlistBackupSave() override { ++backups; }
};

class ComingUpPageTest : public ::testing::Test,
                         protected LoggingTestFolder,
                         protected LoggingTestLibrary {
  protected:
    std::int64_t track(const QString& title) {
        const std::int64_t r = db->newRecord();
        db->title(r, 0, title);
        return r;
    }
    QString read(const QString& name) { return readLog(name); }
    // The file is closed when the local QFile goes out of scope, so the text is on disk before the
    // caller uses the returned path.
    QString templateFile(const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    UiServicesDouble ui;
    ComingUpHost host;
    // Declared after the host it points to and before the page, so that the page is destroyed
    // first and the host last.
    ScopedSeam<PlayLogHost> seam{&host};
    ComingUpPage page;
};

TEST_F(ComingUpPageTest, AnEmptyPlaylistLeavesOnlyTheCommentOfItsNumber) {
    // No template is set, so the page's built-in layout is used.
    page.write();
    EXPECT_TRUE(read(QStringLiteral("ComingUp.html"))
                    .contains(QStringLiteral("size=1>\n<!--10-->\n</font>")));
    EXPECT_EQ(host.backups, 1);
}

TEST_F(ComingUpPageTest, BreaksAreLeftOutAndNumberedCodesFollowTheListedRows) {
    const std::int64_t a = track(QStringLiteral("A & B"));
    const std::int64_t b = track(QStringLiteral("Second"));
    // The two negative rows take no number, which makes b the second listed row. "Next 3" finds
    // two rows, lists both and leaves its comment behind, while "Next 1" is filled and leaves
    // none.
    host.rows = {a, -1, -3, b};
    page.templateComingUp =
        templateFile(QStringLiteral("Coming Up.htm"),
                     "[<!--Kelvara Next 1-->][<!--Kelvara Title 2-->][<!--Kelvara Next 3-->]");
    page.write();
    EXPECT_EQ(read(QStringLiteral("ComingUp.htm")),
              QStringLiteral("[A &amp; B<br>\n<hr>\n][Second][A &amp; B<br>\n<hr>\nSecond<br>\n"
                             "<hr>\n<!--3-->]"));
}

TEST_F(ComingUpPageTest, AtMostTwentyOfTheFirstHundredPositionsAreListed) {
    const std::int64_t t = track(QStringLiteral("T"));
    // 99 skipped rows put the first track at position 100, the last one looked at. Skipped rows
    // use up positions, so one title is listed although two tracks are in the rows.
    host.rows.assign(99, -1);
    host.rows.push_back(t);
    host.rows.push_back(t);  // position 101 is never looked at
    page.templateComingUp = templateFile(QStringLiteral("c.html"), "<!--Kelvara Next 25-->");
    page.write();
    EXPECT_EQ(read(QStringLiteral("ComingUp.html")), QStringLiteral("T<br>\n<hr>\n<!--25-->"));

    // Now the other limit applies: 30 tracks are at hand and the template asks for 25, but 20 are
    // listed.
    host.rows.assign(30, t);
    page.write();
    EXPECT_EQ(read(QStringLiteral("ComingUp.html")).count(QStringLiteral("<hr>")), 20);
}

TEST_F(ComingUpPageTest, ABurstOfChangesGivesOneWriteAfterTheLast) {
    page.arm();
    page.arm();
    EXPECT_TRUE(page.armed());
    // Arming must not write at once.
    EXPECT_EQ(host.backups, 0);
    // Waiting ends at the first backup; the extra 5 seconds are slack for a slow machine.
    runEventsUntil([&] { return host.backups > 0; }, ComingUpPage::kDelayMs + 5000);
    EXPECT_EQ(host.backups, 1);
    // Being disarmed after one backup shows that the second call left no further write pending.
    EXPECT_FALSE(page.armed());
}

}  // namespace
