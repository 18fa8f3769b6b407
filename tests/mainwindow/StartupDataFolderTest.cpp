// The data folder's location (stored, Documents' "Kelvara User Data", Music's "Kelvara", the
// new-folder dialog) and its tree (the sub-folders, the logs sub-folder of setting 3228, the
// events question, the downloads place).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "StartupFixture.h"
#include "core/ServerVolumeMounter.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_volumes.h"
#include "platform/Seam.h"
#include "support/TestKeyring.h"
#include "tools/Splash1.h"

namespace {

// Runs the location and tree steps in the preparation's order, stopping at a quit.
void runAll(DataFolderSetup& setup) {
    // The steps are called through pointers to members, so the order of this list is the order of
    // the calls. The location has to be settled by the first entries before createDataFolder and
    // the sub-folder steps can build on it; a new step belongs at its place in this order, not at
    // the end.
    for (void (DataFolderSetup::*step)() :
         {&DataFolderSetup::storedLocation, &DataFolderSetup::musicFolder,
          &DataFolderSetup::defaultLocation, &DataFolderSetup::writeTest,
          &DataFolderSetup::createDataFolder, &DataFolderSetup::libraryLogsPlaylists,
          &DataFolderSetup::eventsFolder, &DataFolderSetup::downloadsLocation,
          &DataFolderSetup::downloadsFolder}) {
        (setup.*step)();
        // The quit state belongs to the program, not to the setup object, so it is asked after
        // every step. Without this return a refused location would still reach the steps that make
        // folders.
        if (encodedecode::quitnow()) return;
    }
}

// Gives the mode bits without the file type, with set-user, set-group and sticky bits included.
// The struct starts zeroed, so a path that stat cannot read gives 0, which fails the owner check
// of the caller instead of passing unnoticed.
mode_t permissions(const QString& path) {
    struct stat st {};
    stat(path.toUtf8().constData(), &st);
    return st.st_mode & 07777;
}

// One row of the location table: what exists before the start, and what must hold after it. The
// name becomes part of the test's name, so it may have letters and digits only.
struct LocationCase {
    const char* name;
    bool music, documents;
    const char* prepare;   // "": nothing; "userdata": the Documents folder; "userfile": a file of
                           // that name; "stored": setting 3048 names "Elsewhere"; "storedMissing":
                           // it names a missing one
    const char* expected;  // relative to the home; "" when the program quits
    bool settingKept;      // setting 3048 is what it was
};

class DataFolderLocation : public ::testing::TestWithParam<LocationCase> {};

// Builds the home the row describes, runs all the steps, then checks either the quit or the chosen
// folder. The folder is checked twice, on the setup object and through libpath(), because the rest
// of the program reads the latter.
TEST_P(DataFolderLocation, ChoosesTheFolder) {
    const LocationCase& c = GetParam();
    StartupFixture f;
    UserFolders folders;
    // A folder the row does not have stays an empty path in UserFolders, which is a different case
    // from a path that names a folder not yet made.
    if (c.music) folders.music = f.mkdir(QStringLiteral("Music"));
    if (c.documents) folders.documents = f.mkdir(QStringLiteral("Documents"));
    const QString prepare = QString::fromLatin1(c.prepare);
    if (prepare == QStringLiteral("userdata"))
        f.mkdir(QStringLiteral("Documents/Kelvara User Data"));
    // A plain file takes the name the folder would have. It must not count as a data folder, so
    // the row expects Music/Kelvara just as if nothing were there.
    if (prepare == QStringLiteral("userfile"))
        f.touch(QStringLiteral("Documents/Kelvara User Data"));
    // This row stores the folder in the ClassicPath form, while the missing one below is stored as
    // an ordinary path, so the two rows also cover both forms of the setting.
    if (prepare == QStringLiteral("stored"))
        f.set(SettingsIds::UserDataFolder,
              encodedecode::ClassicPath(QFileInfo(f.mkdir(QStringLiteral("Elsewhere")))));
    if (prepare == QStringLiteral("storedMissing"))
        f.set(SettingsIds::UserDataFolder, f.path(QStringLiteral("Gone")));
    // Read after the preparation, so that it holds the row's own value and not the one from before
    // it.
    const QString before = f.get(SettingsIds::UserDataFolder);

    DataFolderSetup setup(f.prompts, folders);
    runAll(setup);

    const QString expected = QString::fromLatin1(c.expected);
    if (expected.isEmpty()) {
        EXPECT_TRUE(encodedecode::quitnow());
        // Comparing the whole list also proves that the message came once and that no other went
        // before it.
        EXPECT_EQ(
            f.prompts.quitMessages,
            QStringList{QStringLiteral("Kelvara must quit without a valid data folder location.")});
    } else {
        EXPECT_FALSE(encodedecode::quitnow());
        // Compared as QDir and not as text, so that a difference such as a trailing slash does not
        // matter.
        EXPECT_EQ(QDir(setup.dataFolder()), QDir(f.path(expected)));
        EXPECT_EQ(QDir(encodedecode::libpath()), QDir(f.path(expected)));
    }
    if (c.settingKept) {
        EXPECT_EQ(f.get(SettingsIds::UserDataFolder), before);
    }
    // None of these rows may ask the operator anything: even a stored folder that is gone falls
    // back to the default without a question.
    EXPECT_TRUE(f.prompts.questions.isEmpty());
}

// MusicDefault and UserDataInDocuments differ only in the prepared folder, which shows that an
// existing one in Documents wins over Music. NoMusicCancelled has Documents but no Music and gives
// the dialog no folder to return, so the start ends in a quit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLocation,
    ::testing::Values(
        LocationCase{"MusicDefault", true, true, "", "Music/Kelvara", true},
        LocationCase{"UserDataInDocuments", true, true, "userdata", "Documents/Kelvara User Data",
                     true},
        LocationCase{"UserDataIsAFile", true, true, "userfile", "Music/Kelvara", true},
        LocationCase{"StoredFolder", true, true, "stored", "Elsewhere", true},
        LocationCase{"StoredFolderMissing", true, true, "storedMissing", "Music/Kelvara", true},
        LocationCase{"NoMusicCancelled", false, true, "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupDataFolderTest, TheDesktopsMusicFolderIsMadeWhenItWasNeverMade) {
    StartupFixture f;
    // The Music folder is named with path() and not made with mkdir(), so the steps themselves
    // have to make it along with the tree below it. No dialog may open for that.
    DataFolderSetup setup(f.prompts, {f.path(QStringLiteral("Music")), QString()});
    runAll(setup);
    EXPECT_FALSE(encodedecode::quitnow());
    EXPECT_EQ(f.prompts.dialogs, 0);
    EXPECT_TRUE(QFileInfo(f.path(QStringLiteral("Music/Kelvara/Library"))).isDir());
}

TEST(StartupDataFolderTest, WithoutAMusicFolderTheDialogNamesTheFolderAndAFileNameIsRefused) {
    StartupFixture f;
    f.touch(QStringLiteral("taken"));
    // The dialog's answers in the order they are given: first the name of an existing file, which
    // is refused with a notice, then a free name. That makes the two dialogs counted below.
    f.prompts.chosenFolders = {f.path(QStringLiteral("taken")), f.path(QStringLiteral("Chosen"))};
    DataFolderSetup setup(f.prompts, {QString(), f.mkdir(QStringLiteral("Documents"))});
    runAll(setup);
    EXPECT_FALSE(encodedecode::quitnow());
    EXPECT_EQ(f.prompts.dialogs, 2);
    EXPECT_TRUE(f.prompts.notices.contains(QStringLiteral(
        "A file already exists with that name. Please choose a unique name and try again.")));
    EXPECT_TRUE(QFileInfo(f.path(QStringLiteral("Chosen/Logs"))).isDir());
    // The setting is resolved through ZuGetFolderItem before it is compared, so the check does not
    // depend on the form in which the path was stored.
    EXPECT_EQ(encodedecode::ZuGetFolderItem(f.get(SettingsIds::UserDataFolder)).absoluteFilePath(),
              f.path(QStringLiteral("Chosen")));
}

TEST(StartupDataFolderTest, ANewDataFolderGetsItsTreeReadableByAllAndWritableByTheOwner) {
    StartupFixture f;
    DataFolderSetup setup(f.prompts, f.folders());
    runAll(setup);
    const QString data = f.path(QStringLiteral("Music/Kelvara"));
    EXPECT_TRUE(setup.created());
    // The empty entry stands for the data folder itself, so it is held to the same permissions as
    // its sub-folders.
    for (const char* sub : {"", "/Library", "/Logs", "/Playlists", "/Events", "/Downloads"}) {
        const QString folder = data + QString::fromLatin1(sub);
        EXPECT_TRUE(QFileInfo(folder).isDir()) << sub;
        EXPECT_EQ(permissions(folder) & 0700, 0700u) << sub;
        // No bit outside 0755 may be set. A mode of 0775, for example, leaves 0020 and fails,
        // while a stricter 0700 passes, so a tighter umask does not break the test.
        EXPECT_EQ(permissions(folder) & ~0755u, 0u) << sub << ": no write for group or others";
    }
    EXPECT_EQ(encodedecode::logsFolder(), data + QStringLiteral("/Logs"));
    EXPECT_EQ(encodedecode::DownloadsFolder(), data + QStringLiteral("/Downloads"));
    EXPECT_TRUE(f.prompts.notices.isEmpty());
}

TEST(StartupDataFolderTest, ADatabaseAtTheTopLevelGetsNoLibraryFolderAndDownloadsGoToMusic) {
    StartupFixture f;
    const UserFolders folders = f.folders();
    f.mkdir(QStringLiteral("Data"));
    // The database lies directly in the data folder, which must therefore be left as it is,
    // without an empty Library folder beside it.
    f.touch(QStringLiteral("Data/Kelvara Database"));
    f.set(SettingsIds::UserDataFolder, f.path(QStringLiteral("Data")));
    DataFolderSetup setup(f.prompts, folders);
    runAll(setup);
    EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("Data/Library"))));
    // A data folder outside the Music folder downloads into Music's own "Kelvara".
    EXPECT_EQ(encodedecode::DownloadsFolder(), f.path(QStringLiteral("Music/Kelvara/Downloads")));
    EXPECT_TRUE(QFileInfo(encodedecode::DownloadsFolder()).isDir());
}

struct LogsCase {
    const char* setting;
    const char* logs;    // relative to the data folder
    const char* stored;  // setting 3228 afterwards
};

class LogsSubfolder : public ::testing::TestWithParam<LogsCase> {};

// The setting names a sub-folder of Logs. It is used when it has the form "Logs for " and a plain
// name; otherwise Logs itself serves.
TEST_P(LogsSubfolder, StaysInsideLogs) {
    const LogsCase& c = GetParam();
    StartupFixture f;
    f.set(SettingsIds::SharedLogsFolderName, QString::fromUtf8(c.setting));
    DataFolderSetup setup(f.prompts, f.folders());
    runAll(setup);
    const QString data = f.path(QStringLiteral("Music/Kelvara/"));
    EXPECT_EQ(encodedecode::logsFolder(), data + QString::fromUtf8(c.logs));
    EXPECT_TRUE(QFileInfo(encodedecode::logsFolder()).isDir());
    EXPECT_EQ(f.get(SettingsIds::SharedLogsFolderName), QString::fromUtf8(c.stored));
    // From Music/Kelvara/Logs, the row "../../escaped" would lead to Music/escaped, so this is the
    // folder that would appear if the setting were followed.
    EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("Music/escaped"))));
}

// The third value shows what becomes of the setting: a bare "Logs for " is emptied, while names
// that are refused, such as "Logs for A/B", stay stored as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogsSubfolder,
    ::testing::Values(LogsCase{"Logs for Studio A", "Logs/Logs for Studio A", "Logs for Studio A"},
                      LogsCase{"Logs for ", "Logs", ""}, LogsCase{"", "Logs", ""},
                      LogsCase{"../../escaped", "Logs", "../../escaped"},
                      LogsCase{"Logs for A/B", "Logs", "Logs for A/B"},
                      LogsCase{"..", "Logs", ".."}));

// Three starts on the same folder, each with a new setup. The prompts belong to the fixture and
// keep their list, so the number of questions adds up: 1 after the refusal, 2 after the consent,
// and still 2 at the end.
TEST(StartupDataFolderTest, LooseEventsFilesAreGatheredOnlyWhenTheOperatorSaysSo) {
    StartupFixture f;
    const UserFolders folders = f.folders();
    for (const char* name : {"Music/Kelvara/Morning.evn", "Music/Kelvara/Night.EVN",
                             "Music/Kelvara/Kelvara Events Backup", "Music/Kelvara/notes.txt"}) {
        f.mkdir(QStringLiteral("Music/Kelvara"));
        f.touch(QString::fromLatin1(name));
    }
    {
        DataFolderSetup notYet(f.prompts, folders);
        runAll(notYet);
        EXPECT_EQ(f.prompts.questions.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara/Events"))));
        EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara/Morning.evn"))));
    }
    f.prompts.answer = true;
    {
        DataFolderSetup move(f.prompts, folders);
        runAll(move);
        EXPECT_EQ(f.prompts.questions.size(), 2);
        EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara/Events/Morning.evn"))));
        // The suffix is matched without regard to case, so Night.EVN moves too. The two files
        // checked next lack the suffix and must stay where they are.
        EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara/Events/Night.EVN"))));
        EXPECT_TRUE(
            QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara/Kelvara Events Backup"))));
        EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara/notes.txt"))));
    }
    DataFolderSetup again(f.prompts, folders);
    runAll(again);
    EXPECT_EQ(f.prompts.questions.size(), 2) << "nothing left to ask about";
}

TEST(StartupDataFolderTest, AParentThatCannotBeWrittenEndsTheProgramBeforeAnyFolderIsMade) {
    StartupFixture f;
    DataFolderSetup setup(f.prompts, f.folders());
    // The write test is replaced by one that refuses every path, so the outcome does not hang on
    // real permissions, which would not stop a run as root.
    setup.setWritableTestForTesting([](const QString&) { return false; });
    runAll(setup);
    EXPECT_TRUE(encodedecode::quitnow());
    EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("Music/Kelvara"))));
    ASSERT_EQ(f.prompts.quitMessages.size(), 1);
    // The message names the parent, Music, and not the data folder, which does not exist yet.
    EXPECT_TRUE(f.prompts.quitMessages[0].endsWith(QStringLiteral("Folder path: ") +
                                                   f.path(QStringLiteral("Music"))));
    EXPECT_EQ(f.prompts.splash, QStringList{QStringLiteral("hide")});
}

}  // namespace

namespace {

// The program's own prompts: the splash window leaves the screen before the message that
// ends the program, so that it is not hidden behind it, and the message holds the start
// until it is answered.
TEST(StartupDataFolderTest, TheProgramsPromptsTakeTheSplashDownAndHoldTheMessageThatEndsIt) {
    StartupFixture f;
    Splash1& splash = Splash1::instance();
    splash.show();
    ASSERT_TRUE(splash.isVisible());
    // The real prompts are used here in place of the fixture's recording ones, so a true message
    // box opens and has to be answered.
    TimedStartupPrompts prompts;
    DataFolderSetup setup(prompts, f.folders());
    setup.setWritableTestForTesting([](const QString&) { return false; });
    int shown = 0;
    // Starts as true, so that the test fails if the message never appears and the timer never gets
    // to look at the splash window.
    bool splashUp = true;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                ++shown;
                splashUp = splash.isVisible();
                box->button(QMessageBox::Ok)->click();
            }
    });
    // The timer must run before runAll, which does not return while the message is open; the ticks
    // arrive through the event loop that waits for the answer. The click closes the box, so a
    // later tick does not count it again.
    answer.start(10);
    runAll(setup);
    answer.stop();
    EXPECT_TRUE(encodedecode::quitnow());
    EXPECT_TRUE(setup.endsTheProgram());
    EXPECT_EQ(shown, 1) << "the message was open while the start waited";
    EXPECT_FALSE(splashUp);
}

TEST(StartupDataFolderTest, AStoredFolderOnAVolumeThatIsNotMountedServesTheDefaultThisRun) {
    for (const bool keep : {true, false}) {
        // A new fixture for each answer, so that each pass starts with an empty list of questions
        // and its own setting.
        StartupFixture f;
        // The stored path separates its parts with colons and begins with the volume, here
        // "Archive", which is the name the question has to show.
        f.set(SettingsIds::UserDataFolder, QStringLiteral("Archive:Kelvara:"));
        f.prompts.answer = keep;  // "OK" keeps the setting, "Always Use Default" drops it
        DataFolderSetup setup(f.prompts, f.folders());
        runAll(setup);
        ASSERT_EQ(f.prompts.questions.size(), 1);
        EXPECT_TRUE(f.prompts.questions[0].startsWith(QStringLiteral(
            "The external volume \u201CArchive\u201D which you\u2019ve selected for Kelvara\u2019s "
            "data folder, is not currently mounted.")))
            << f.prompts.questions[0].toStdString();
        EXPECT_TRUE(f.prompts.questions[0].contains(
            QStringLiteral("Kelvara will use its default data location for this session.")));
        EXPECT_EQ(QDir(setup.dataFolder()), QDir(f.path(QStringLiteral("Music/Kelvara"))));
        // With keep the setting must still be there, and without it the setting must be empty.
        // Both passes use the default folder for this run.
        EXPECT_EQ(f.get(SettingsIds::UserDataFolder).isEmpty(), !keep);
    }
}

// The mount service takes the request but the share never comes: after the wait nothing is
// shown, the default location serves this run and the stored one is kept for the next start.
TEST(StartupDataFolderTest, AShareThatDoesNotComeUpInTimeLeavesTheDefaultServingSilently) {
    const PrivateKeyring keyring;
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    // Reports each mount as started but mounts nothing, so the steps have to wait in vain. The
    // counter shows that the request is made once and not repeated during the wait.
    struct NeverMounts final : ServerVolumeMounter {
        int asked = 0;
        Result mount(const QString&, const QString&, const QString&, QString*) override {
            ++asked;
            return Result::Started;
        }
    } mounter;
    // Declared after the mounter, so it is destroyed first and the seam never points to an object
    // that is gone.
    ScopedSeam<ServerVolumeMounter> installed{&mounter};
    StartupFixture f;
    ASSERT_EQ(TestKeyring::storeServerLogin(QStringLiteral("nas"), "dj:secret"), QString());
    // A start that saw the share mounted kept its server.
    encodedecode::rememberServerURL(QStringLiteral("Archive"),
                                    QStringLiteral("smb://dj@nas/archive"));
    // The volume's name is kept in lower case, then a tab, then the address. The "dj@" of the
    // remembered address must be missing, since the login has its place in the keyring.
    EXPECT_EQ(f.get(SettingsIds::ServerVolumeAddresses),
              QStringLiteral("archive\tsmb://nas/archive"))
        << "the address is kept without its login";
    f.set(SettingsIds::UserDataFolder, QStringLiteral("Archive:Kelvara:"));
    f.prompts.answer = true;
    DataFolderSetup setup(f.prompts, f.folders());
    runAll(setup);
    EXPECT_EQ(f.prompts.tasks, QStringList{QStringLiteral("Mounting Volume...")});
    EXPECT_EQ(mounter.asked, 1);
    // Unlike the volume without a known server above, this one must not lead to the question,
    // although its stored path is the same.
    EXPECT_TRUE(f.prompts.questions.isEmpty());
    EXPECT_TRUE(f.prompts.notices.isEmpty());
    EXPECT_EQ(QDir(setup.dataFolder()), QDir(f.path(QStringLiteral("Music/Kelvara"))));
    EXPECT_EQ(f.get(SettingsIds::UserDataFolder), QStringLiteral("Archive:Kelvara:"));
}

}  // namespace
