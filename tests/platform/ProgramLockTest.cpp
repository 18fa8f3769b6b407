// The lock's place without a runtime folder: a folder of the user's own in the temporary
// folder, made private, and never a link or a folder open to others found under its name
// (another user could plant either, to hold the lock or to have the file made elsewhere).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/system/ProgramLock.h"
#include "support/ScopedEnv.h"

namespace {

TEST(ProgramLock, WithoutARuntimeFolderItTakesOnlyAPrivateFolderOfTheUsersOwn) {
    const QString session = QStringLiteral("/run/user/%1").arg(::geteuid());
    if (QFileInfo::exists(session))
        GTEST_SKIP() << session.toStdString() << " is the runtime folder";
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR");
    const struct {
        const char* name;
        std::function<void(const QString& place)> planted;
        bool taken;
    } cases[] = {
        {"nothing there", [](const QString&) {}, true},
        {"a folder open to others",
         [](const QString& place) {
             QDir().mkpath(place);
             ::chmod(QFile::encodeName(place).constData(), 0777);
         },
         false},
        {"a link to a private folder",
         [](const QString& place) {
             const QString target = place + QStringLiteral("-target");
             QDir().mkpath(target);
             ::chmod(QFile::encodeName(target).constData(), 0700);
             QFile::link(target, place);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const ScopedEnv tmp("TMPDIR", QFile::encodeName(temp.path()));
        const QString place = temp.path() + QStringLiteral("/kelvara-%1").arg(::geteuid());
        c.planted(place);
        const QString file = platform::ProgramLock::defaultFile();
        const platform::ProgramLock lock;
        if (c.taken) {
            EXPECT_EQ(file, place + QStringLiteral("/Kelvara.lock"));
            EXPECT_TRUE(lock.held()) << lock.problem().toStdString();
            EXPECT_EQ(QFile::permissions(place) &
                          ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                      QFileDevice::Permissions());
        } else {
            EXPECT_TRUE(file.isEmpty()) << file.toStdString();
            EXPECT_FALSE(lock.held());
            EXPECT_FALSE(lock.heldElsewhere());
            EXPECT_FALSE(lock.problem().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("-target/Kelvara.lock")));
        }
    }
}

}  // namespace
