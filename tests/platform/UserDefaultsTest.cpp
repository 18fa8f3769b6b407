// User defaults on an INI file: texts come back unchanged after a round trip through disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>

#include "platform/settings/UserDefaults.h"
#include "support/FileSizeLimit.h"

using platform::UserDefaults;

TEST(UserDefaultsTest, TextsSurviveTheFileUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
    // Texts the INI format has to escape: separators, quotes, spaces at the ends, a
    // leading @, line breaks, non-Latin letters, a decimal point, a colon path.
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("3025"), QStringLiteral("Rock,Pop, Jazz")},
        {QStringLiteral("3061"), QStringLiteral("  \"quoted\" ; # not a comment  ")},
        {QStringLiteral("3062"), QStringLiteral("@Variant(nope)")},
        {QStringLiteral("3068"), QStringLiteral("line one\nline two\ttab\\back")},
        {QStringLiteral("3065"), QStringLiteral("Studio Zwei – Köln 東京")},
        {QStringLiteral("3005"), QStringLiteral("12.5")},
        {QStringLiteral("3048"), QStringLiteral("Macintosh HD:Users:dj:Kelvara:")},
        {QStringLiteral("StudioB.3012"), QStringLiteral("1")},
        {QStringLiteral("-12"), QStringLiteral("negative id")},
        {QStringLiteral("3099"), QString()},
    };
    {
        UserDefaults d(ini);
        for (const auto& [k, v] : values) d.setString(k, v);
        d.setBool(QStringLiteral("useUIP"), true);
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults d(ini);
    for (const auto& [k, v] : values) {
        EXPECT_TRUE(d.contains(k)) << k.toStdString();
        EXPECT_EQ(d.stringForKey(k), v) << k.toStdString();
    }
    EXPECT_TRUE(d.boolForKey(QStringLiteral("useUIP")));
    EXPECT_FALSE(d.boolForKey(QStringLiteral("absent")));
    EXPECT_EQ(d.stringForKey(QStringLiteral("absent")), QString());
    d.remove(QStringLiteral("3025"));
    EXPECT_FALSE(d.contains(QStringLiteral("3025")));
}

// The file is written on a thread of its own: a change reads back at once, reaches the file
// unasked, and one still on its way when the store closes is written before it goes.
TEST(UserDefaultsTest, ChangesReadBackAtOnceAndReachTheFileUnasked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
    auto fileHolds = [&](const QByteArray& line) {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(line);
    };
    {
        UserDefaults d(ini);
        d.setString(QStringLiteral("3012"), QStringLiteral("on air"));
        d.setBool(QStringLiteral("useUIP"), true);
        EXPECT_EQ(d.stringForKey(QStringLiteral("3012")), QStringLiteral("on air"));
        EXPECT_TRUE(d.boolForKey(QStringLiteral("useUIP")));
        QElapsedTimer waited;
        waited.start();
        while (!fileHolds("3012=on air") && waited.elapsed() < 60000) QThread::msleep(10);
        EXPECT_TRUE(fileHolds("3012=on air")) << "not in the file after 60 s";
        d.remove(QStringLiteral("3012"));
        EXPECT_FALSE(d.contains(QStringLiteral("3012")));
        d.setString(QStringLiteral("3013"), QStringLiteral("last"));
    }
    EXPECT_FALSE(fileHolds("3012="));
    EXPECT_TRUE(fileHolds("3013=last"));
    EXPECT_TRUE(fileHolds("useUIP=true"));
}

TEST(UserDefaultsTest, SynchronizeFailsWhenTheFileCannotBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be: no user, root included, can write it.
    const QString ini = dir.filePath(QStringLiteral("blocked.ini"));
    ASSERT_TRUE(QDir().mkpath(ini));
    UserDefaults d(ini);
    d.setString(QStringLiteral("3012"), QStringLiteral("1"));
    EXPECT_FALSE(d.synchronize());
}

// A disk that refuses the file (here the file size limit of a child process, as a full disk
// refuses it): the failure says why, with the system's error, and which settings the file
// does not hold as the store does.
TEST(UserDefaultsTest, AFileTheDiskRefusesTellsWhyAndWhatItLacks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
    {
        UserDefaults d(ini);
        d.setString(QStringLiteral("3005"), QStringLiteral("3.0"));
        d.setString(QStringLiteral("3012"), QStringLiteral("1"));
        ASSERT_TRUE(d.synchronize());
    }
    const qint64 written = QFileInfo(ini).size();
    const int status = filesizelimit::inChild(rlim_t(written), [&] {
        UserDefaults d(ini);
        d.setString(QStringLiteral("3012"), QString(200, u'x'));
        d.setString(QStringLiteral("3050"), QStringLiteral("0.8"));
        const bool refused = !d.synchronize();
        const platform::WriteResult why = d.lastWriteFailure();
        const bool told = why.code == EFBIG && why.file == ini && why.message.contains(ini);
        const bool lacks =
            d.unwrittenKeys() == QStringList({QStringLiteral("3012"), QStringLiteral("3050")});
        return (refused ? 0 : 1) | (told ? 0 : 2) | (lacks ? 0 : 4);
    });
    ASSERT_GE(status, 0);
    EXPECT_EQ(status & 1, 0) << "the write is refused";
    EXPECT_EQ(status & 2, 0) << "the failure names the file and the disk's reason";
    EXPECT_EQ(status & 4, 0) << "the two changed settings are the ones it lacks";
}

TEST(UserDefaultsTest, StandardFileLiesInTheConfigFolder) {
    UserDefaults d;
    EXPECT_EQ(d.fileName(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Kelvara/Kelvara.ini"));
}

// A damaged file: every setting that reads is kept, the damaged lines are gone from the
// file (a NUL byte is never written back), and the file as it was stays beside it.
TEST(UserDefaultsTest, ADamagedFileKeepsWhatReadsAndTheFileAsItWasStaysAside) {
    const struct {
        const char* name;
        QByteArray bytes;
        QList<int> unreadable;
        QStringList absent;  // of 3005, 3008, 3040 (all others read)
    } cases[] = {
        {"NUL in the section line",
         QByteArray("[Gen") + '\0' + "ral]\n3005=1.0\n3008=0.0\n3040=13\n",
         {1},
         {}},
        {"NUL in a value",
         QByteArray("[General]\n3005=1.0\n3008=0") + '\0' + '\0' + ".0\n3040=13\n",
         {3},
         {"3008"}},
        {"a section line cut short", "[General]\n3005=1.0\n3008=0.0\n[Gen\n3040=13\n", {4}, {}},
        {"bytes that are no text",
         "[General]\n3005=1.0\n\xFF\xFE\x80=1\n3008=0.0\n3040=13\n",
         {3},
         {}},
    };
    const std::pair<const char*, const char*> values[] = {
        {"3005", "1.0"}, {"3008", "0.0"}, {"3040", "13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Kelvara.ini"));
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        {
            UserDefaults d(ini);
            EXPECT_EQ(d.repair().unreadableLines, c.unreadable);
            for (const auto& [key, value] : values)
                EXPECT_EQ(d.stringForKey(key),
                          c.absent.contains(key) ? QString() : QString::fromLatin1(value))
                    << key;
            d.setString(QStringLiteral("3012"), QStringLiteral("1"));
            d.setString(QStringLiteral("3013"), QString::fromUtf8("a\0b", 3));  // not stored
            EXPECT_TRUE(d.synchronize());
            ASSERT_FALSE(d.repair().keptCopy.isEmpty());
            QFile copy(dir.filePath(d.repair().keptCopy));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), c.bytes);
        }
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        EXPECT_FALSE(written.contains('\0') || written.contains("\\0") || written.contains("%00"))
            << written.toStdString();
        UserDefaults again(ini);
        EXPECT_FALSE(again.repair().damaged());
        EXPECT_FALSE(again.contains(QStringLiteral("3013")));
    }
}

// A file whose last line has no line end (edited by hand) reads whole and is left alone.
TEST(UserDefaultsTest, ALastLineWithoutALineEndIsASettingLikeTheOthers) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Kelvara.ini"));
    const QByteArray bytes("[General]\n3005=1.0\n3040=13");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    UserDefaults d(ini);
    EXPECT_FALSE(d.repair().damaged());
    EXPECT_EQ(d.stringForKey(QStringLiteral("3040")), QStringLiteral("13"));
    EXPECT_TRUE(d.repair().keptCopy.isEmpty());
}

namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// QSettings makes its folder and rewrites its file as the umask and the file's old mode
// allow: the store's folder is made 0755 and its file 0644 whatever the umask.
TEST(UserDefaultsTest, TheFileIsRwRRInARwxRXRXFolderWhateverTheUmask) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const mode_t kept = ::umask(0);
    const QString ini = dir.filePath(QStringLiteral("config/Kelvara/Kelvara.ini"));
    {
        UserDefaults d(ini);
        d.setString(QStringLiteral("3012"), QStringLiteral("1"));
        EXPECT_TRUE(d.synchronize());
    }
    const QString loose = dir.filePath(QStringLiteral("loose.ini"));
    {
        QFile file(loose);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // 0666 under this umask
    }
    {
        UserDefaults d(loose);
        d.setString(QStringLiteral("3012"), QStringLiteral("2"));
        EXPECT_TRUE(d.synchronize());
    }
    ::umask(kept);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("config"))), 0755u);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("config/Kelvara"))), 0755u);
    EXPECT_EQ(modeOf(ini), 0644u);
    EXPECT_EQ(modeOf(loose), 0644u);
}

// A link to a settings file of ours in the settings folder: its settings are kept in a file of
// our own, and the file it led to is never written.
TEST(UserDefaultsTest, ALinkedSettingsFileIsNotWrittenThrough) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("elsewhere.ini"));
    {
        UserDefaults d(target);
        d.setString(QStringLiteral("3012"), QStringLiteral("from the target"));
        ASSERT_TRUE(d.synchronize());
    }
    QFile original(target);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    const QString ini = dir.filePath(QStringLiteral("Kelvara.ini"));
    ASSERT_TRUE(QFile::link(target, ini));
    {
        UserDefaults d(ini);
        EXPECT_EQ(d.stringForKey(QStringLiteral("3012")), QStringLiteral("from the target"));
        d.setString(QStringLiteral("3013"), QStringLiteral("new"));
        EXPECT_TRUE(d.synchronize());
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    EXPECT_FALSE(QFileInfo(ini).isSymLink());
    UserDefaults d(ini);
    EXPECT_EQ(d.stringForKey(QStringLiteral("3013")), QStringLiteral("new"));
}

// A link under the settings file's name that leads out of the settings folder, to a private
// file of the user's, is never read: the settings start empty in a file of their own, and
// neither it nor a copy of a "damaged" file beside it holds a line of the private file.
TEST(UserDefaultsTest, ALinkToAPrivateFileElsewhereIsNeverRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Kelvara"))));
    const QString secret = dir.filePath(QStringLiteral("id_private"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n");
    }
    ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
    const QString ini = dir.filePath(QStringLiteral("Kelvara/Kelvara.ini"));
    ASSERT_TRUE(QFile::link(secret, ini));
    {
        UserDefaults d(ini);
        EXPECT_TRUE(d.linkRepair().replaced);
        EXPECT_FALSE(d.linkRepair().keptText);
        EXPECT_EQ(d.linkRepair().linkTarget, secret);
        EXPECT_FALSE(d.repair().damaged());
        EXPECT_FALSE(d.contains(QStringLiteral("MIIEvQIBADANBgkqhkiG9w0BAQEFAASC")));
        d.setString(QStringLiteral("3013"), QStringLiteral("new"));
        EXPECT_TRUE(d.synchronize());
    }
    EXPECT_FALSE(QFileInfo(ini).isSymLink());
    const QDir settings(dir.filePath(QStringLiteral("Kelvara")));
    for (const QString& name : settings.entryList(QDir::Files | QDir::Hidden)) {
        QFile f(settings.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("PRIVATE")) << name.toStdString();
    }
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("-----BEGIN PRIVATE KEY-----\n"));
}
