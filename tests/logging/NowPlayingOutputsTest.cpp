// The now-playing outputs: the stream text filter, the template codes (escaped for their
// place), the now-playing page and text files, the recently-played page and the break texts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "LoggingTestFolder.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/NowPlayingOutputs.h"
#include "logging/playlog/StreamTextFilter.h"
#include "logging/playlog/TemplateCodes.h"

namespace {

using playlog::CodeEscaping;

// Each row pairs an input with the text expected when the flag is false. "Song - " shows that an
// empty second part still gets its brackets, and "A - B - C" that two separators become en dashes
// instead. The last row shows outer spaces trimmed and the colon kept.
TEST(NowPlayingText, StreamFilterRewritesTheSeparator) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Song - Live", "Song (Live)"},
        {"Artist - Radio Edit", "Artist (Radio Edit)"},
        {"Song - ", "Song ()"},
        {"A - B - C", "A \u2013 B \u2013 C"},
        {"Live - at the Hall Tonight", "Live \u2013 at the Hall Tonight"},
        {"  Intro: Part 1 ", "Intro: Part 1"},
    };
    // Both sides are decoded as UTF-8 because the expected texts hold an en dash, which a Latin-1
    // conversion would split into several characters.
    for (const auto& c : cases)
        EXPECT_EQ(playlog::filterStreamText(QString::fromUtf8(c.in), false),
                  QString::fromUtf8(c.out))
            << c.in;
    // With the flag true the colon becomes a semicolon; the same words in the table's last row
    // keep it.
    EXPECT_EQ(playlog::filterStreamText(QStringLiteral("Intro: Part 1"), true),
              QStringLiteral("Intro; Part 1"));
}

// A library of a few records for the page tests.
struct OutputsLibrary : LoggingTestLibrary {
    // Makes a record and returns its number, which the outputs take to name a track. Fields left
    // out are stored as empty strings, so a test can check how an output drops them.
    std::int64_t add(const QString& title, const QString& artist = {}, const QString& album = {},
                     const QString& year = {}) {
        const std::int64_t r = db->newRecord();
        db->title(r, 0, title);
        db->artist(r, 0, artist);
        db->album(r, 0, album);
        db->year(r, 0, year);
        return r;
    }
    zuDb& library() { return *db; }
};

// The last argument is the row being filled. A code is replaced when its number equals that row,
// so a caller can fill a page with several rows one call at a time; codes for other rows and
// unknown codes must come through unchanged.
TEST(NowPlayingCodes, CodesFollowTheirRowAndAreFoundWhateverTheirCase) {
    OutputsLibrary library;
    const std::int64_t r = library.add(QStringLiteral("Yesterday"), QStringLiteral("Band"));
    const QString text = QStringLiteral(
        "<!--Kelvara Title 3-->|<!--Kelvara Title-->|<!--Kelvara Title 4-->|<!--kelvara ARTIST "
        "3-->|<!--Kelvara Unknown 3-->");
    // With row 3, "Title 3" and "ARTIST 3" are filled, while the plain "Title", "Title 4" and
    // "Unknown 3" stay as they were typed.
    EXPECT_EQ(Logging::replaceKelvaraCodes(text, library.library(), r, 3),
              QStringLiteral("Yesterday|<!--Kelvara Title-->|<!--Kelvara Title 4-->|Band|"
                             "<!--Kelvara Unknown 3-->"));
    // Row 0 is a real row and needs its number in the code; codes without a number belong to row
    // -1, as in the next check.
    EXPECT_EQ(Logging::replaceKelvaraCodes(QStringLiteral("<!--Kelvara Title 0-->"),
                                           library.library(), r, 0),
              QStringLiteral("Yesterday"));
    // The playing track's picture is always NowPlaying.jpg; no cover means "false".
    EXPECT_EQ(Logging::replaceKelvaraCodes(
                  QStringLiteral("<!--Kelvara Artwork-->|<!--Kelvara ArtworkTrueFalse-->|"
                                 "<!--Kelvara ArtworkFile-->"),
                  library.library(), r, -1)
                  .toStdString(),
              "<img src=\"NowPlaying.jpg?Yesterday0\" alt=\"album artwork\" "
              "class=\"KelvaraArtwork\">|false|");
    // A record number past the library's end: empty fields, no length.
    EXPECT_EQ(Logging::replaceKelvaraCodes(
                  QStringLiteral("<!--Kelvara Title 1-->|<!--Kelvara Length 1-->|"
                                 "<!--Kelvara LengthSeconds 1-->"),
                  library.library(), 1'000'000'000, 1),
              QStringLiteral("|0:00|0"));
    // In a numbered row a record without a cover gets Logo.png, not the playing track's
    // NowPlaying.jpg. The check stops at the question mark, so what follows it is left open.
    EXPECT_TRUE(Logging::replaceKelvaraCodes(QStringLiteral("<!--Kelvara Artwork 2-->"),
                                             library.library(), r, 2)
                    .contains(QStringLiteral("src=\"Logo.png?")));
}

// One title goes through one call into three places, HTML text, a script string and a picture
// address, and each place needs its own escaping.
TEST(NowPlayingCodes, ValuesAreEscapedForThePlaceTheyGo) {
    OutputsLibrary library;
    // The title holds an ampersand, angle brackets, both kinds of quote and a closing script tag,
    // which would end the page's script early if it were copied in unescaped.
    const std::int64_t r = library.add(QStringLiteral("Rock & <Roll> \"x\" 'y'</script>"));
    const QString page = QStringLiteral(
        "<b><!--Kelvara Title--></b><script>var t = '<!--Kelvara Title-->';</script>"
        "<!--Kelvara Artwork-->");
    const QString out = Logging::replaceKelvaraCodes(page, library.library(), r, -1);
    EXPECT_TRUE(out.startsWith(
        QStringLiteral("<b>Rock &amp; &lt;Roll&gt; &quot;x&quot; &#39;y&#39;&lt;/script&gt;</b>")))
        << out.toStdString();
    // Inside a script, entities are not decoded, so quotes get a backslash and angle brackets
    // become \x3C and \x3E. The ampersand has no special meaning there and stays.
    EXPECT_TRUE(out.contains(QStringLiteral(
        "var t = 'Rock & \\x3CRoll\\x3E \\\"x\\\" \\'y\\'\\x3C/script\\x3E';</script>")))
        << out.toStdString();
    // In the address the title is percent-encoded: the space becomes %20, the ampersand %26 and
    // the brackets %3C and %3E. A bare double quote there would end the src attribute.
    EXPECT_TRUE(out.contains(QStringLiteral("?Rock%20%26%20%3CRoll%3E")));
    // A text template takes the values as they are.
    EXPECT_EQ(Logging::replaceKelvaraCodes(QStringLiteral("<!--Kelvara Title-->"),
                                           library.library(), r, -1, CodeEscaping::None),
              library.library().title(r, 0));
}

// Points the user's data folder into the test's temporary folder, so that the outputs write their
// second text file there and not into the real account. The folder is a base class and so exists
// before the members are built and outlives them.
class NowPlayingFiles : public ::testing::Test, protected LoggingTestFolder {
  protected:
    void SetUp() override {
        // The environment belongs to the whole process, so the old value is kept for TearDown to
        // put back before other tests run.
        previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toUtf8());
        QDir().mkpath(dir.filePath(QStringLiteral("share")));
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previousDataHome); }
    // Waits for the background writes first, since an output call may return before its file is in
    // place. A file that cannot be opened gives "<missing>", which keeps it apart from an empty
    // one.
    QString read(const QString& path) {
        platform::waitForBackgroundWrites();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }
    QString userText() { return dir.filePath(QStringLiteral("share/Kelvara/NowPlaying.txt")); }

    QByteArray previousDataHome;
    UiServicesDouble ui;
    OutputsLibrary library;
    NowPlayingOutputs outputs;
};

TEST_F(NowPlayingFiles, TheBuiltInPageAndTheTextFilesShowTheTrack) {
    const std::int64_t r = library.add(QStringLiteral("Song"), QStringLiteral("Band"),
                                       QStringLiteral("Disc"), QStringLiteral("1999"));
    outputs.writeNowPlaying(library.library(), r);
    const QString page = read(inLogs(QStringLiteral("NowPlaying.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<font size=+2 color=ffffff>Song</font>")));
    // The artist also lands inside the page's script, where the code must have been replaced
    // within the quotes.
    EXPECT_TRUE(page.contains(QStringLiteral("if ('Band' == '')")));
    // The page's reload address carries a number of five digits without a leading zero, 10000 to
    // 99999; its value is not fixed, so only its form is checked.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("url=\\?[1-9]\\d{4}'>"))));
    EXPECT_FALSE(page.contains(QStringLiteral("<!--Kelvara")));
    // Artist, title and album are joined with " - " and end with a newline; the year is left out.
    EXPECT_EQ(read(inLogs(QStringLiteral("NowPlaying.txt"))),
              QStringLiteral("Band - Song - Disc\n"));
    EXPECT_EQ(read(userText()), QStringLiteral("Band - Song - Disc\n"));
    // The mask 0x7077 drops the bits Qt reports for the current user, which depend on who runs the
    // test. What remains must be 0x6044, that is rw-r--r--.
    EXPECT_EQ(QFileInfo(inLogs(QStringLiteral("NowPlaying.html"))).permissions() &
                  QFileDevice::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The written files carry their type and creator codes (given once the write is told).
    QCoreApplication::processEvents();
    const QFileInfo pageFile(inLogs(QStringLiteral("NowPlaying.html")));
    const QFileInfo textFile(inLogs(QStringLiteral("NowPlaying.txt")));
    EXPECT_EQ(encodedecode::MacType(pageFile) + encodedecode::MacCreator(pageFile),
              QStringLiteral("HTML????"));
    EXPECT_EQ(encodedecode::MacType(textFile) + encodedecode::MacCreator(textFile),
              QStringLiteral("TEXTttxt"));

    // An empty artist and album leave no stray separators: the line is the bare title.
    const std::int64_t single = library.add(QStringLiteral("Alone"));
    outputs.writeNowPlaying(library.library(), single);
    EXPECT_EQ(read(inLogs(QStringLiteral("NowPlaying.txt"))), QStringLiteral("Alone\n"));
}

TEST_F(NowPlayingFiles,
       ATextFileThatCannotBeWrittenIsReportedWithItsNumberTheOtherStillIsAndItsReturnIsSaid) {
    // A folder under the file's name makes the write fail whatever rights the test runs with, as a
    // file cannot be renamed over a folder.
    ASSERT_TRUE(QDir().mkpath(inLogs(QStringLiteral("NowPlaying.txt"))));
    const std::int64_t r = library.add(QStringLiteral("Song"), QStringLiteral("Band"));
    outputs.writeNowPlaying(library.library(), r);
    EXPECT_EQ(read(userText()), QStringLiteral("Band - Song\n"));
    // The outcome of a background write is told through the main thread's event loop; without this
    // call the log line would not be there yet.
    QCoreApplication::processEvents();
    // The whole line is matched, with an error number that is not zero. The path is escaped
    // because its dots would otherwise match any character.
    const QRegularExpression line(
        QStringLiteral("^There was an error saving the NowPlaying.txt log file \\(error "
                       "[1-9]\\d*\\): ") +
        QRegularExpression::escape(inLogs(QStringLiteral("NowPlaying.txt"))) + u'$');
    EXPECT_EQ(ui.logLines.filter(line).size(), 1) << ui.logLines.join(u'|').toStdString();

    // Once it can be written again, that is said once.
    ASSERT_TRUE(QDir(inLogs(QStringLiteral("NowPlaying.txt"))).removeRecursively());
    // Two tracks are written so that a message repeated at the second one would be counted.
    for (int track = 0; track < 2; ++track) {
        outputs.writeNowPlaying(library.library(), r);
        platform::waitForBackgroundWrites();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(read(inLogs(QStringLiteral("NowPlaying.txt"))), QStringLiteral("Band - Song\n"));
    EXPECT_EQ(
        ui.logLines.filter(QStringLiteral("The NowPlaying.txt log file is saved again")).size(), 1)
        << ui.logLines.join(u'|').toStdString();
}

// The pages and the picture are written again at every track: one that cannot be written is
// told once while it lasts, and once when it is written again.
TEST_F(NowPlayingFiles, APageOrPictureThatCannotBeWrittenIsToldOnceAndItsReturnIsSaidOnce) {
    const std::int64_t r = library.add(QStringLiteral("Song"), QStringLiteral("Band"));
    // Each case pairs an output with the call that writes it; the picture is written through a
    // break, which needs no track.
    const struct {
        const char* name;
        const char* failure;
        const char* savedAgain;
        std::function<void()> write;
    } cases[] = {
        {"NowPlaying.html", "There was an error saving the page (error ",
         "The page is saved again: ", [&] { outputs.writeNowPlaying(library.library(), r); }},
        {"RecentlyPlayed.html", "There was an error saving the page (error ",
         "The page is saved again: ", [&] { outputs.writeRecentlyPlayed(library.library()); }},
        {"NowPlaying.jpg", "There was an error saving the cover image (error ",
         "The cover image is saved again: ", [&] { outputs.writeBreak(-1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = inLogs(QLatin1String(c.name));
        // Waits and runs the events after each write, so that the first outcome is known before
        // the second write starts.
        const auto twice = [&] {
            for (int track = 0; track < 2; ++track) {
                c.write();
                platform::waitForBackgroundWrites();
                QCoreApplication::processEvents();
            }
        };
        // Counts the lines holding both the words and this case's path. The cases share one log
        // and the two pages share their wording, so the words alone would also count the other
        // page's lines.
        const auto told = [&](const char* words) {
            return ui.logLines.filter(QLatin1String(words)).filter(path).size();
        };
        QFile::remove(path);  // the page's artwork code writes the picture too
        ASSERT_TRUE(QDir().mkpath(path));
        twice();
        EXPECT_EQ(told(c.failure), 1) << ui.logLines.join(u'|').toStdString();
        EXPECT_EQ(told(c.savedAgain), 0);

        ASSERT_TRUE(QDir(path).removeRecursively());
        twice();
        EXPECT_TRUE(QFileInfo(path).isFile());
        // The failure count is still 1 after the two good writes, so the recovery did not tell the
        // old failure again.
        EXPECT_EQ(told(c.failure), 1);
        EXPECT_EQ(told(c.savedAgain), 1) << ui.logLines.join(u'|').toStdString();
    }
}

TEST_F(NowPlayingFiles, ATemplateNamesThePageAndATextTemplateTakesPlainValues) {
    const std::int64_t r = library.add(QStringLiteral("A & B"), QStringLiteral("Band"));
    // The two dots are deliberate input: "my.page.html" gives "NowPlaying.page", so the output's
    // suffix is not simply the template's last one.
    const QString html = dir.filePath(QStringLiteral("my.page.html"));
    {
        // The block closes the file at its end, which puts the buffered bytes on disk before the
        // template is read.
        QFile file(html);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<p><!--Kelvara NowPlaying--></p>");
    }
    outputs.templateNowPlaying = html;
    outputs.writeNowPlaying(library.library(), r);
    // The NowPlaying code gives title and artist, each followed by a break tag, and skips the
    // empty album. The title's ampersand is escaped because this template is a page.
    EXPECT_EQ(read(inLogs(QStringLiteral("NowPlaying.page"))),
              QStringLiteral("<p>A &amp; B<br>Band<br></p>"));

    const QString text = dir.filePath(QStringLiteral("Template.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<!--Kelvara Artist--> / <!--Kelvara Title-->");
    }
    outputs.templateNowPlaying = text;
    outputs.writeNowPlaying(library.library(), r);
    // The template has no newline at its end and none is added; the ampersand stays plain.
    EXPECT_EQ(read(inLogs(QStringLiteral("NowPlaying.txt"))), QStringLiteral("Band / A & B"));
    // The template's result now takes the name NowPlaying.txt, so the usual artist and title line
    // goes into a file of its own. The user's text file keeps that line too.
    EXPECT_EQ(read(inLogs(QStringLiteral("NowPlaying (artist-title).txt"))),
              QStringLiteral("Band - A & B\n"));
    EXPECT_EQ(read(userText()), QStringLiteral("Band - A & B\n"));
}

TEST_F(NowPlayingFiles, TheRecentlyPlayedPageListsTheNewestFirst) {
    // With nothing played yet the built-in page is still written, and the end marker for ten
    // entries is in it.
    outputs.writeRecentlyPlayed(library.library());
    EXPECT_TRUE(
        read(inLogs(QStringLiteral("RecentlyPlayed.html"))).contains(QStringLiteral("<!--10-->")));

    library.add(QStringLiteral("scratch"));  // record 0 is the scratch record
    for (const char* title : {"One", "Two", "Three"}) {
        const std::int64_t r = library.add(QString::fromLatin1(title));
        outputs.recentlyPlayedAdd(r, QString::fromLatin1(title), {}, {});
    }
    const QString custom = dir.filePath(QStringLiteral("recent.html"));
    {
        QFile file(custom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The number in a Last code is how many plays to list, not a row: the first asks for two
        // of the three plays, the second for more than there are.
        file.write("[<!--Kelvara Last 2-->][<!--Kelvara Last 10-->]");
    }
    outputs.templateRecentlyPlayed = custom;
    outputs.writeRecentlyPlayed(library.library());
    EXPECT_EQ(read(inLogs(QStringLiteral("RecentlyPlayed.html"))),
              QStringLiteral("[Three<br>\n<hr>\nTwo<br>\n<hr>\n]"
                             "[Three<br>\n<hr>\nTwo<br>\n<hr>\nOne<br>\n<hr>\n<!--10-->]"));

    // With the three plays above this makes 34 additions, yet the list ends at exactly
    // kRecentlyPlayed entries: older ones drop out.
    for (int i = 0; i < 31; ++i) outputs.recentlyPlayedAdd(1, {}, {}, {});
    EXPECT_EQ(outputs.recentlyPlayed().size(), NowPlayingOutputs::kRecentlyPlayed);
}

TEST_F(NowPlayingFiles, ABreakWritesItsFixedTexts) {
    outputs.writeBreak(-1);
    EXPECT_EQ(read(userText()), QStringLiteral("Talk Break - ID/PSA\n"));
    EXPECT_TRUE(read(inLogs(QStringLiteral("NowPlaying.html"))).contains(QStringLiteral(">n/a<")));
    EXPECT_TRUE(QFileInfo::exists(inLogs(QStringLiteral("NowPlaying.jpg"))));
    // The number passed chooses the text: -1 gives the talk break line, -3 gives "n/a - n/a".
    outputs.writeBreak(-3);
    EXPECT_EQ(read(userText()), QStringLiteral("n/a - n/a\n"));
}

// A break takes away the item named "NowPlaying" in the Logs folder, whatever it is; a folder
// that still holds something keeps it.
TEST_F(NowPlayingFiles, ABreakTakesAwayTheItemNamedNowPlaying) {
    const QString item = inLogs(QStringLiteral("NowPlaying"));
    const QString target = dir.filePath(QStringLiteral("linked"));
    const auto file = [](const QString& path) {
        QFile made(path);
        return made.open(QIODevice::WriteOnly);
    };
    struct Case {
        const char* what;
        std::function<bool()> make;
        bool stays;
    };
    // The folder that stays comes last, because what it leaves behind would make the next case's
    // item impossible to create.
    for (const Case& c : std::vector<Case>{
             {"a file", [&] { return file(item); }, false},
             {"an empty folder", [&] { return QDir().mkdir(item); }, false},
             {"a link", [&] { return file(target) && QFile::link(target, item); }, false},
             {"a folder with a file in it",
              [&] { return QDir().mkdir(item) && file(item + QStringLiteral("/keep")); }, true},
         }) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        outputs.writeBreak(-1);
        const QFileInfo after(item);
        // exists() follows a link to its target, so a link left dangling would look gone;
        // isSymLink() catches it.
        EXPECT_EQ(after.exists() || after.isSymLink(), c.stays);
        if (c.stays) {
            EXPECT_TRUE(QFileInfo::exists(item + QStringLiteral("/keep")));
        }
        if (QFileInfo(target).exists()) {
            EXPECT_TRUE(QFile::remove(target)) << "a link's target stays";
        }
    }
}

// The outputs are written whole beside their names and renamed into place, rw-r--r--
// whatever the umask: a link planted under a name is replaced and the file it points to stays
// as it was; the picture too.
TEST_F(NowPlayingFiles, ALinkUnderAnOutputsNameIsReplacedNotWrittenThrough) {
    const char* const names[] = {"NowPlaying.html", "NowPlaying.txt", "RecentlyPlayed.html",
                                 "NowPlaying.jpg"};
    // Each output name becomes a link to its own file with known content, so a write that followed
    // the link would show up there.
    for (const char* name : names) {
        const QString victim = dir.filePath(QStringLiteral("victim ") + QLatin1String(name));
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        ASSERT_TRUE(QFile::link(victim, inLogs(QLatin1String(name))));
    }
    const std::int64_t r = library.add(QStringLiteral("Song"));
    // With no umask a file created with the usual defaults would be writable by everyone, so the
    // rights checked below must have been set on purpose.
    const mode_t kept = ::umask(0);
    outputs.writeNowPlaying(library.library(), r);
    outputs.writeRecentlyPlayed(library.library());
    outputs.writeBreak(-1);
    ::umask(kept);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(dir.filePath(QStringLiteral("victim ") + QLatin1String(name))),
                  QStringLiteral("keep me"));
        const QFileInfo written(inLogs(QLatin1String(name)));
        // isFile() also holds for a link to a file, so the link has to be ruled out separately.
        EXPECT_TRUE(written.isFile() && !written.isSymLink());
        // This mask keeps the current user's bits as well, since the test owns the files: 0x6644
        // is expected.
        EXPECT_EQ(written.permissions() & QFileDevice::Permissions(0x7777),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                      QFile::ReadGroup | QFile::ReadOther)
            << "rw-r--r-- whatever the umask";
    }
    // The picture must load as an image, which the few bytes of the linked file would not.
    EXPECT_FALSE(QImage(inLogs(QStringLiteral("NowPlaying.jpg"))).isNull());
}

TEST(NowPlayingCopy, TheCopyGoesIntoAFolderOrToAFilePathButNeverOntoThePage) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("NowPlaying.html"));
    // A copy into the page's own folder would land on the page itself; an empty result stands for
    // no copy.
    EXPECT_EQ(playlog::copyDestination(dir.path(), page), QString());
    // Upper-cases the whole path and then restores the folder, so only the name differs, as
    // NOWPLAYING.HTML. It still counts as the page, since on a file system that ignores case both
    // names are one file.
    EXPECT_EQ(
        playlog::copyDestination(page.toUpper().replace(dir.path().toUpper(), dir.path()), page),
        QString());
    // The folder must exist for the path to be taken as one: "web" gets the page's name added,
    // while "site.html", which does not exist, is used as the file path itself.
    QDir(dir.path()).mkdir(QStringLiteral("web"));
    EXPECT_EQ(playlog::copyDestination(dir.filePath(QStringLiteral("web")), page),
              dir.filePath(QStringLiteral("web/NowPlaying.html")));
    EXPECT_EQ(playlog::copyDestination(dir.filePath(QStringLiteral("site.html")), page),
              dir.filePath(QStringLiteral("site.html")));
    EXPECT_EQ(playlog::copyDestination(QString(), page), QString());
}

}  // namespace
