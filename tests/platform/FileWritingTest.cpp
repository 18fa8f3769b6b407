// The program's folders and files: made 0755 and 0644 whatever the umask, written whole,
// never through a link, and appended to only when they are regular files of our own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/files/BackgroundWrites.h"
#include "platform/files/FileWriting.h"
#include "platform/files/FolderMaking.h"
#include "support/FileSizeLimit.h"

namespace {

// The process's umask for the test's time: 000 lets a mode the program leaves open show.
class OpenUmask {
  public:
    OpenUmask() : kept_(::umask(0)) {}
    ~OpenUmask() { ::umask(kept_); }

  private:
    mode_t kept_;
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

class FileWritingTest : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
    OpenUmask umask_;
};

}  // namespace

TEST_F(FileWritingTest, FoldersAreMadeRwxRXRXAndExistingOnesKeepTheirMode) {
    ASSERT_TRUE(platform::makeFolders(path("a/b/c")));
    for (const char* made : {"a", "a/b", "a/b/c"}) EXPECT_EQ(modeOf(path(made)), 0755u) << made;

    ASSERT_TRUE(QDir().mkdir(path("private")));
    ::chmod(QFile::encodeName(path("private")).constData(), 0700);
    EXPECT_TRUE(platform::makeFolders(path("private/inner")));
    EXPECT_EQ(modeOf(path("private")), 0700u);
    EXPECT_EQ(modeOf(path("private/inner")), 0755u);

    put(path("file"), "x");
    EXPECT_FALSE(platform::makeFolders(path("file")));
    EXPECT_FALSE(platform::makeFolders(path("file/below")));
}

TEST_F(FileWritingTest, AWholeWriteMakesOrReplacesTheFileMode0644AndLeavesNoTemporaryFile) {
    const QString file = path("out.html");
    ASSERT_TRUE(platform::writeFileAtomically(file, "first").ok());
    EXPECT_EQ(modeOf(file), 0644u);
    ::chmod(QFile::encodeName(file).constData(), 0666);
    ASSERT_TRUE(platform::writeFileAtomically(file, "second").ok());
    EXPECT_EQ(contentOf(file), "second");
    EXPECT_EQ(modeOf(file), 0644u);
    EXPECT_EQ(entriesOf(dir_.path()), QStringList{QStringLiteral("out.html")});
}

TEST_F(FileWritingTest, AWholeWriteReplacesALinkAndNeverWritesItsTarget) {
    const QString victim = path("victim");
    put(victim, "keep me");
    const QString file = path("cache");
    ASSERT_TRUE(QFile::link(victim, file));
    ASSERT_TRUE(platform::writeFileAtomically(file, "ours").ok());
    EXPECT_EQ(contentOf(victim), "keep me");
    EXPECT_FALSE(isLink(file));
    EXPECT_EQ(contentOf(file), "ours");

    // A link to a file not there yet makes no file at its target either.
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("dangling")));
    ASSERT_TRUE(platform::writeFileAtomically(path("dangling"), "ours").ok());
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere")));
}

TEST_F(FileWritingTest, AFailedWholeWriteSaysWhyAndLeavesNothingBehind) {
    ASSERT_TRUE(QDir().mkdir(path("taken")));  // a folder where the file should go
    const platform::WriteResult result = platform::writeFileAtomically(path("taken"), "x");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.message.contains(QLatin1String("taken"))) << result.message.toStdString();
    EXPECT_EQ(entriesOf(dir_.path()), QStringList{QStringLiteral("taken")});
    EXPECT_FALSE(platform::writeFileAtomically(path("missing/x"), "x").ok());
}

TEST(FileWritingNames, TemporaryNamesAreKnownByTheirForm) {
    EXPECT_TRUE(
        platform::isAtomicTemporaryName(QStringLiteral(".Kelvara Rotation Cache.kelvara-a1b2c3")));
    for (const char* other : {"Kelvara Rotation Cache", ".kelvara-a1b2c3", ".x.kelvara-a1b2",
                              "x.kelvara-a1b2c3", ".x.kelvara-A1B2C3", "_temp"})
        EXPECT_FALSE(platform::isAtomicTemporaryName(QString::fromUtf8(other))) << other;
}

TEST_F(FileWritingTest, ANewFileIsMadeOnlyWhereNothingIsAndMode0644) {
    ASSERT_TRUE(platform::createNewFile(path("db")).ok());
    EXPECT_EQ(modeOf(path("db")), 0644u);
    EXPECT_FALSE(platform::createNewFile(path("db")).ok());
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    EXPECT_FALSE(platform::createNewFile(path("link")).ok());
    EXPECT_FALSE(QFileInfo::exists(path("target")));
}

TEST_F(FileWritingTest, AppendsGoOnlyToARegularFileOfOurOwn) {
    const QString log = path("log");
    {
        platform::AppendFile file(log);
        ASSERT_TRUE(file.isOpen()) << file.result().message.toStdString();
        EXPECT_TRUE(file.created());
        EXPECT_TRUE(file.append("one\n"));
    }
    EXPECT_EQ(modeOf(log), 0644u);
    ASSERT_TRUE(platform::appendToOwnFile(log, "two\n").ok());
    EXPECT_EQ(contentOf(log), "one\ntwo\n");

    const QString victim = path("victim");
    put(victim, "keep me");
    ASSERT_TRUE(QFile::link(victim, path("link")));
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                     QFile::encodeName(path("second name")).constData()),
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0644), 0);
    for (const char* refused : {"link", "second name", "pipe"}) {
        const platform::WriteResult result = platform::appendToOwnFile(path(refused), "x");
        EXPECT_FALSE(result.ok()) << refused;
        EXPECT_FALSE(result.message.isEmpty()) << refused;
    }
    EXPECT_EQ(contentOf(victim), "keep me");
}

// An append the disk cuts short (here the file size limit of a child process, which lets
// the first part of a write in and refuses the rest, as a full disk does at its last block)
// is taken back, so the file never ends in part of a line; the same line appended once
// there is room again starts a line of its own.
TEST_F(FileWritingTest, AnAppendCutShortIsTakenBackAndTheLineWrittenWholeLater) {
    const QByteArray first = "2024-05-01\t14:03:09\tFirst\n";
    const QByteArray next = "2024-05-01\t14:06:40\tNext\n";
    const struct {
        const char* what;
        qsizetype room;  // bytes the limit lets in past the file's end
    } cases[] = {{"room for part of the line", 7}, {"no room at all", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString log = path("log");
        QFile::remove(log);
        put(log, first);
        const int status = filesizelimit::inChild(rlim_t(first.size() + c.room), [&] {
            platform::AppendFile file(log);
            const bool refused = !file.append(next) && file.result().code == EFBIG;
            const bool asBefore = contentOf(log) == first;
            filesizelimit::limitTo(RLIM_INFINITY);  // the room comes back
            const bool appended = platform::appendToOwnFile(log, next).ok();
            return (refused ? 0 : 1) | (asBefore ? 0 : 2) | (appended ? 0 : 4);
        });
        ASSERT_GE(status, 0);
        EXPECT_EQ(status & 1, 0) << "the append is refused";
        EXPECT_EQ(status & 2, 0) << "the refused append leaves the file as it was";
        EXPECT_EQ(status & 4, 0) << "the append goes in once there is room";
        EXPECT_EQ(contentOf(log), first + next);
    }
}

// A whole write that fails again for the same reason (its new file not made in a folder that
// is gone, or cut short by the disk) fails with the same cause, told by the file's own name:
// each try writes a temporary file of another name, which never reaches the operator.
TEST_F(FileWritingTest, AWholeWriteRefusedAgainHasOneCauseNamedByItsFile) {
    const auto sameFailure = [](const platform::WriteResult& a, const platform::WriteResult& b,
                                const QString& file) {
        return !a.ok() && a.cause() == b.cause() && a.message == b.message && a.file == file &&
               a.message.contains(file) && !a.message.contains(QLatin1String(".kelvara-"));
    };
    const QString gone = path("gone/backup");
    const platform::WriteResult first = platform::writeFileAtomically(gone, "rows");
    EXPECT_TRUE(sameFailure(first, platform::writeFileAtomically(gone, "rows"), gone))
        << first.message.toStdString();

    const QString backup = path("backup");
    EXPECT_EQ(filesizelimit::inChild(4,
                                     [&] {
                                         const platform::WriteResult a =
                                             platform::writeFileAtomically(backup, "many rows");
                                         const platform::WriteResult b =
                                             platform::writeFileAtomically(backup, "many rows");
                                         return sameFailure(a, b, backup) && a.code == EFBIG ? 0
                                                                                             : 1;
                                     }),
              0)
        << "each write cut short fails with one cause";
}

TEST_F(FileWritingTest, AnotherUsersFileIsNotAppendedTo) {
    const QString theirs = path("theirs");
    put(theirs, "theirs");
    if (::chown(QFile::encodeName(theirs).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    EXPECT_FALSE(platform::appendToOwnFile(theirs, "x").ok());
    EXPECT_EQ(contentOf(theirs), "theirs");
}

// A name that should be the program's own file but leads elsewhere becomes a file of its own;
// it keeps the text behind it only when that is a file of ours inside the trusted folder,
// however the way there goes, and the file behind it is never written.
TEST_F(FileWritingTest, ANameMadeOwnKeepsOnlyTheTextOfOurFilesInsideTheFolder) {
    ASSERT_TRUE(QDir().mkpath(path("data/Logs")));
    ASSERT_TRUE(QDir().mkpath(path("home")));
    const QString secret = path("home/secret");
    put(secret, "PRIVATE KEY\n");
    ::chmod(QFile::encodeName(secret).constData(), 0600);
    put(path("data/older"), "older lines\n");
    ASSERT_TRUE(QFile::link(path("home"), path("data/way out")));
    put(path("data/Logs/snapshot"), "snapshot lines\n");
    ASSERT_EQ(::link(QFile::encodeName(path("data/Logs/snapshot")).constData(),
                     QFile::encodeName(path("data/Logs/second")).constData()),
              0);
    struct Case {
        const char* name;
        QString target;  // the link's target; empty: the name is a second name of a file
        QByteArray kept;
    } cases[] = {
        {"outside", secret, ""},
        {"through a folder link", path("data/way out/secret"), ""},
        {"dangling", path("data/none"), ""},
        {"inside", path("data/older"), "older lines\n"},
        {"second", {}, "snapshot lines\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = path("data/Logs/") + QString::fromLatin1(c.name);
        if (!c.target.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.target, name));
        }
        const platform::OwnFileRepair repair = platform::makeOwnFile(name, path("data"));
        EXPECT_TRUE(repair.replaced);
        EXPECT_TRUE(repair.result.ok()) << repair.result.message.toStdString();
        EXPECT_EQ(repair.linkTarget, c.target);
        EXPECT_EQ(repair.keptText, !c.kept.isEmpty());
        EXPECT_FALSE(isLink(name));
        EXPECT_EQ(contentOf(name), c.kept);
        EXPECT_EQ(modeOf(name), 0644u);
    }
    EXPECT_EQ(contentOf(secret), "PRIVATE KEY\n");
    EXPECT_EQ(modeOf(secret), 0600u);
    EXPECT_FALSE(QFileInfo::exists(path("data/none")));
    // Without a trusted folder nothing is read; a file of our own is left as it is.
    ASSERT_TRUE(QFile::link(path("data/older"), path("data/Logs/no folder")));
    EXPECT_FALSE(platform::makeOwnFile(path("data/Logs/no folder"), QString()).keptText);
    EXPECT_FALSE(platform::makeOwnFile(path("data/older"), path("data")).replaced);
}

// Writes handed to the writing thread: one handed over again before its turn lands once, with
// the newest bytes, and every caller is told on the main thread how it went; a write that
// cannot be made says why.
TEST(BackgroundWrites, AFileWrittenAgainLandsWithTheNewestBytesAndEachCallerIsTold) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("NowPlaying.txt"));
    std::vector<platform::WriteResult> told;
    const auto tell = [&](const platform::WriteResult& result) { told.push_back(result); };
    for (const char* text : {"one\n", "two\n", "three\n"})
        platform::writeFileLater(path, QByteArray(text), tell);
    const QString missing = dir.filePath(QStringLiteral("no such folder/NowPlaying.txt"));
    platform::writeFileLater(missing, QByteArrayLiteral("lost\n"), tell);
    platform::waitForBackgroundWrites();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("three\n"));
    QElapsedTimer waited;
    waited.start();
    while (told.size() < 4 && waited.elapsed() < 10000) QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 4u) << "each caller is told";
    int failed = 0;
    for (const platform::WriteResult& result : told)
        if (!result.ok()) {
            ++failed;
            EXPECT_TRUE(result.message.contains(QStringLiteral("no such folder")))
                << result.message.toStdString();
        }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left";
}

// A child forked from the program (a crash test's saving child) has no writing thread of its
// own: its writes are made before the call returns, not left for a thread that is not there.
TEST(BackgroundWrites, AForkedChildWritesItsFilesItself) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = dir.filePath(QStringLiteral("before.txt"));
    platform::writeFileLater(before, QByteArrayLiteral("parent\n"));
    platform::waitForBackgroundWrites();  // the parent's writing thread is running
    const QString path = dir.filePath(QStringLiteral("child.txt"));
    const pid_t child = ::fork();
    if (child == 0) {
        platform::writeFileLater(path, QByteArrayLiteral("child\n"));
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the child's write was never made";
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("child\n"));
}
