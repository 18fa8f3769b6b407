// The playlist's subscription-track sign in the program's window: with the track on air and
// the next one both playing only through the media application, a click on the sign empties
// the report window's text and shows the warning as its popover; with either of them an
// ordinary file, the click on the sign is a click on the row.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "playback/DRMWarningContainer.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

std::int64_t trackAt(const OpenedProgram& opened, const QString& name) {
    const QString path = QDir(opened.data.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("media");
    zuDb& db = zuDbMod::zuData();
    const std::int64_t r = db.newRecord();
    db.UniqueID(r, 0, name.toUpper());
    db.filepath(r, 0, path);
    db.title(r, 0, name);
    return r;
}

TEST(PlaylistSubscriptionSignProgram, AClickOnTheSignWarnsInAPopoverWhenBothNeedTheApplication) {
    OpenedProgram opened;
    form1* w = opened.window;
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(windowInFront(w));
    const std::int64_t onAir = trackAt(opened, QStringLiteral("onair.movpkg"));
    const std::int64_t subscribed = trackAt(opened, QStringLiteral("next.movpkg"));
    const std::int64_t plain = trackAt(opened, QStringLiteral("plain.wav"));
    zuDbMod::zuData().sortDatabase(-1);
    ZuList* list = w->cPlaylist()->list();
    report1& report = report1::instance();

    struct Case {
        const char* what;
        std::int64_t next;
        bool warns;
    };
    const Case cases[] = {
        {"both subscription tracks", subscribed, true},
        {"the next one an ordinary file", plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (report.popoverPane()) report.showPopover(QString(), false);
        list->deleteAllRows(false);
        list->insertRows({onAir, c.next}, 1, {QString(), QString()}, false);
        list->cueOffset = 1;  // the first row is on air, the second is pinned in slot 1
        list->Draw();
        ASSERT_TRUE(waitUntil([&] { return list->rowHeight > 0; }));
        report.displayline(QStringLiteral("an earlier report\r"));
        const int pitch = list->rowHeight + list->rowSpace;
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() / 2 - 10, pitch / 2));
        EXPECT_EQ(list->listIndex(), 1);
        if (c.warns) {
            ASSERT_NE(report.popoverPane(), nullptr);
            EXPECT_TRUE(report.popoverPane()->Label1->text().contains(
                QStringLiteral("Only one Apple Music subscription track can be played at a time")));
            EXPECT_TRUE(report.popoverPane()->dontshow->isHidden());
            EXPECT_TRUE(report.text().isEmpty());
        } else {
            EXPECT_EQ(report.popoverPane(), nullptr);
            EXPECT_TRUE(report.text().contains(QStringLiteral("an earlier report")));
        }
    }
    if (report.popoverPane()) report.showPopover(QString(), false);
    report.close();
}

}  // namespace
