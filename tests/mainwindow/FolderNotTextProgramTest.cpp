// A home folder whose path is no UTF-8 (a name in Latin-1 from an old system): the program
// refuses to start with a message that names it, at once and without making a data folder at
// a path of replacement characters beside the station's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/files/FolderPathsAsText.h"
#include "support/ProgramEnvironment.h"

namespace {

TEST(FolderNotTextProgramTest, AHomeThatIsNoTextIsRefusedAndNothingIsMade) {
    EXPECT_TRUE(platform::pathBytesAreText("/home/caf\xC3\xA9"));
    EXPECT_FALSE(platform::pathBytesAreText("/home/caf\xE9"));

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment env = programEnvironment(root.path() + QStringLiteral("/runtime-home"));
    env.insert(QStringLiteral("ROOT"), root.path());
    QProcess program;
    program.setProcessEnvironment(env);
    // The home's name ends in the byte 0xE9 (an é in Latin-1), which only a shell can hand
    // over; the shell then counts what the run left under the root, and removes the home,
    // whose name the test's own folder class cannot spell.
    program.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("h=\"$ROOT/$(printf 'caf\\351')\" && mkdir \"$h\" && "
                                  "(HOME=\"$h\" XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_CACHE_HOME= "
                                  "XDG_STATE_HOME= \"$0\"; echo \"status $?\") && "
                                  "echo \"left $(find \"$h\" -mindepth 1 | wc -l) "
                                  "$(find \"$ROOT\" -mindepth 1 -maxdepth 1 | wc -l)\" && "
                                  "rm -rf \"$h\""),
                   QStringLiteral(KELVARA_PROGRAM)});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(output.contains(QStringLiteral("status 5\n")))
        << output.toStdString() << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("are not UTF-8 text: HOME")))
        << errors.toStdString();
    // Nothing made in the home, and beside it only the environment's own runtime home.
    EXPECT_TRUE(output.contains(QStringLiteral("left 0 2\n"))) << output.toStdString();
}

}  // namespace
