// The note of the settings a quit could not write: kept in the program's state folder, in the
// temporary folder when the state folder cannot be written either, and taken by the next
// start once, with the reason and the settings as the quit had them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mainwindow/quit/UnkeptSettings.h"
#include "support/ScopedEnv.h"

namespace {

const unkeptsettings::Unkept kUnkept{
    QDateTime(QDate(2026, 12, 14), QTime(23, 59, 0)),
    QStringLiteral("cannot write /home/ann/.config/Kelvara/Kelvara.ini: No space left on device"),
    {QStringLiteral("master volume"), QStringLiteral("mixer shown")}};

TEST(UnkeptSettings, TheNoteIsTakenOnceWhereverItCouldBeKept) {
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    ScopedEnv stateHome("XDG_STATE_HOME", state.path().toUtf8());
    const struct {
        const char* where;
        bool stateFolderWritable;
    } cases[] = {{"in the state folder", true}, {"in the temporary folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A file where the state folder should be: nothing can be made in it.
        QFile blocker(state.filePath(QStringLiteral("Kelvara")));
        if (!c.stateFolderWritable) {
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(unkeptsettings::keepForNextStart(kUnkept));
        const std::optional<unkeptsettings::Unkept> taken = unkeptsettings::takeFromLastQuit();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->at, kUnkept.at);
        EXPECT_EQ(taken->reason, kUnkept.reason);
        EXPECT_EQ(taken->settings, kUnkept.settings);
        EXPECT_FALSE(unkeptsettings::takeFromLastQuit().has_value()) << "told once";
        const QString told = unkeptsettings::atNextStart(*taken);
        EXPECT_TRUE(told.contains(kUnkept.reason) &&
                    told.contains(QStringLiteral("Not kept: master volume, mixer shown.")))
            << told.toStdString();
        blocker.remove();
        QDir(state.filePath(QStringLiteral("Kelvara"))).removeRecursively();
    }
}

}  // namespace
