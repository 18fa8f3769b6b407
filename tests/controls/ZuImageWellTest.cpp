// The image well: what it restores from its setting, the remove zone and the file dialog,
// the delete keys and the state of a file that has gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "controls/ZuImageWell.h"
#include "core/FileTypes.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"

namespace {

constexpr std::int64_t kKey = 3339;

// Replaces the two modal questions with counted, canned answers, so a click cannot block the test.
// The comma operator raises the counter first and then yields the answer; an empty picked stands
// for a cancelled dialog.
struct ProbeWell : ZuImageWell {
    using ZuImageWell::ZuImageWell;
    int questions = 0, dialogs = 0;
    bool answer = true;
    QString picked;
    bool askRemove() override { return ++questions, answer; }
    QString chooseFile() override { return ++dialogs, picked; }
};

class ImageWellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The store is cleared before the new preferences are set, so nothing from an earlier test
        // is read back. setZuPrefs gets a bare pointer, and the fixture keeps ownership.
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(dir.filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
        // 300 x 100 differs from the well's 126 x 119, so the size checks show that image() is the
        // picture as loaded, not one scaled to the well.
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        png = dir.filePath("logo.png");
        ASSERT_TRUE(picture.save(png));
        well.preferencesKey = kKey;
        well.resize(126, 119);
    }
    void TearDown() override {
        // Unregisters the preferences while they still exist: the fixture's members are destroyed
        // after TearDown, and the pointer would dangle.
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    static QString stored() { return encodedecode::resRead(kKey); }

    QTemporaryDir dir;
    std::unique_ptr<ZuPreferences> prefs;
    QString png;
    ProbeWell well;
};

TEST_F(ImageWellTest, OpeningRestoresFromTheSettingAndWritesItBackNormalised) {
    well.exampleFile = QFileInfo(png);
    well.open();  // never set: the example file, now stored
    EXPECT_TRUE(well.hasImageFile());
    EXPECT_EQ(stored(), encodedecode::ClassicPath(QFileInfo(png)));
    EXPECT_EQ(well.image().size(), QSize(300, 100));

    // A stored none is not the same as never set: it records an emptied well, so the example file
    // must not come back on the next opening.
    encodedecode::resWrite("none", kKey, QFileInfo(), true);
    ProbeWell empty;
    empty.preferencesKey = kKey;
    empty.exampleFile = QFileInfo(png);
    empty.open();
    EXPECT_FALSE(empty.hasImageFile());
    EXPECT_EQ(stored(), "none");
}

TEST_F(ImageWellTest, AFileThatHasGoneStaysChosenWithoutAPicture) {
    well.setImageFile(QFileInfo(png));
    // setImageFile has stored the path, so the second well finds a setting that names a file no
    // longer there.
    ASSERT_TRUE(QFile::remove(png));
    ProbeWell again;
    again.preferencesKey = kKey;
    again.resize(126, 119);
    again.open();
    EXPECT_TRUE(again.hasImageFile());
    EXPECT_TRUE(again.image().isNull());
    // The well keeps the choice in memory while the setting already says none, so a later opening
    // would start empty.
    EXPECT_EQ(stored(), "none");
    // The badge still asks before removing.
    QTest::mouseClick(&again, Qt::LeftButton, {}, QPoint(21, 21));
    EXPECT_EQ(again.questions, 1);
    EXPECT_FALSE(again.hasImageFile());
}

TEST_F(ImageWellTest, TheRemoveZoneAsksAndEverywhereElseOpensTheDialog) {
    well.setImageFile(QFileInfo(png));
    well.answer = false;
    // (21, 21) is still in the remove zone and x = 22 is already outside, so this click and the
    // next one fix its right edge.
    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(21, 21));
    EXPECT_EQ(well.questions, 1);
    EXPECT_TRUE(well.hasImageFile());  // cancelled
    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(22, 10));
    EXPECT_EQ(well.dialogs, 1);
    EXPECT_EQ(well.questions, 1);
    EXPECT_TRUE(well.hasImageFile());  // the dialog was cancelled too

    well.clearImageFile();
    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(3, 3));  // empty: no question
    EXPECT_EQ(well.questions, 1);
    EXPECT_EQ(well.dialogs, 2);
    well.picked = png;
    QTest::mouseClick(&well, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_TRUE(well.hasImageFile());
    EXPECT_EQ(well.imageFile().absoluteFilePath(), QFileInfo(png).absoluteFilePath());
}

// A file dropped from a file manager: every name the JPEG type holds is taken (and its
// picture read by its content), as are PNG and GIF in any letter case; other files are not.
TEST_F(ImageWellTest, DropsTakeEveryNameOfThePictureTypes) {
    FileTypes::_Initialize();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const struct {
        const char* name;
        bool taken;
    } cases[] = {{"photo.jfif", true}, {"photo.jpe", true}, {"photo.JPG", true},
                 {"logo.Png", true},   {"anim.gif", true},  {"photo.bmp", false},
                 {"notes.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Written as JPEG data whatever the name says. logo.Png therefore loads by its content,
        // while photo.bmp is refused for its name though the data is of the same kind.
        ASSERT_TRUE(picture.save(path, "JPEG"));
        well.clearImageFile();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(60, 60);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&well, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        // The drop is sent even after a refused enter, so the well must turn the file down at the
        // drop as well.
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&well, &drop);
        EXPECT_EQ(well.hasImageFile(), c.taken);
        EXPECT_EQ(well.image().size(), c.taken ? QSize(40, 20) : QSize(0, 0));
    }
}

TEST_F(ImageWellTest, BackspaceAndDeleteEmptyTheWellWithoutAsking) {
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        // The well is filled again for each key, since the first key has emptied it.
        well.setImageFile(QFileInfo(png));
        QTest::keyClick(&well, key);
        EXPECT_FALSE(well.hasImageFile());
        EXPECT_EQ(stored(), "none");
    }
    EXPECT_EQ(well.questions, 0);
}

}  // namespace
