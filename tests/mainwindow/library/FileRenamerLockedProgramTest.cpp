// The file renamer of the program as main() builds it, over MP3 tracks imported through the
// Import window and given new titles, one of whose files is unchangeable (chattr +i): Library
// Tools > File Renamer..., then Rename, renames the files before it and stops at the locked
// one, which keeps its name and record, and the report window tells it with the file's name
// and the reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "../StationProgram.h"
#include "app/menus/Menu.h"
#include "logging/report1.h"
#include "support/PrivateMounts.h"
#include "support/ScopedFrontWindow.h"
#include "tools/libtools/FileRenamer.h"

namespace {

TEST(FileRenamerLockedProgram, TheLockedFileIsToldWithItsNameAndWhyAndTheRunStopsThere) {
    StationProgram s(3);
    ASSERT_TRUE(s.ready(3));
    zuDb& db = zuDbMod::zuData();
    for (int i = 0; i < 3; ++i)
        db.title(s.tracks[size_t(i)], 0, QStringLiteral("Renamed %1").arg(i + 1));
    db.sortDatabase(-1);
    s.w->displaysongs(true);
    const QString lockedPath = s.fileOf(s.tracks[1]);
    const privatemounts::Unchangeable lock(lockedPath);
    if (!lock.set()) GTEST_SKIP() << "files cannot be made unchangeable here (root only)";
    const QString before = report1::instance().text();

    const ScopedFrontWindow front(s.w);
    Menu& menu = Menu::instance();
    menu.enableItems();
    QAction* item = menu.item(QStringLiteral("LibraryToolsLibraryFileRenamer"));
    ASSERT_NE(item, nullptr);
    // Rename pressed in the renamer's window once it is up, as the operator presses it.
    bool pressed = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (pressed || !FileRenamer::exists() || modal != &FileRenamer::instance() ||
            !modal->isVisible())
            return;
        pressed = true;
        FileRenamer::instance().rename()->click();
    });
    press.start(20);
    item->trigger();
    press.stop();
    ASSERT_TRUE(pressed) << "no renamer window";

    EXPECT_TRUE(s.fileOf(s.tracks[0]).endsWith(QStringLiteral("/Renamed 1.mp3")))
        << s.fileOf(s.tracks[0]).toStdString();
    EXPECT_EQ(s.fileOf(s.tracks[1]), lockedPath);
    EXPECT_TRUE(QFileInfo::exists(lockedPath));
    const QString told = report1::instance().text().mid(before.size());
    const QString line = QStringLiteral(
        "Could not rename file: Renamed 2 (\u201CTrack 02.mp3\u201D: Operation not permitted)");
    EXPECT_EQ(told.count(line), 1) << told.toStdString();
}

}  // namespace
