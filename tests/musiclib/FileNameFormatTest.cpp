// The file name format window, offscreen: its texts and places, a build that stores
// nothing, the start-up restore, a choice stored the moment it is made, OK storing nothing
// more, and the names and labels each format gives.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "MusicLibraryFixture.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "library/tags/ReadTagsMod.h"
#include "tools/useFilenameFormat.h"

namespace {

QString storedFormat() { return encodedecode::resRead(SettingsIds::TitleFileNameFormat); }

class FileNameFormat : public ::testing::Test {
  protected:
    void SetUp() override { ReadTagsMod::setNameFormatMode(0); }
    void TearDown() override { ReadTagsMod::setNameFormatMode(0); }
    MusicLibSettings settings_;
};

TEST_F(FileNameFormat, TheWindowsFieldsAndABuildThatStoresNothing) {
    // The first use builds the window: the layout turns button 1 on, but nothing is stored
    // and the format stays 0 until a button is chosen.
    const bool fresh = !useFilenameFormat::exists();
    useFilenameFormat& w = useFilenameFormat::instance();
    if (fresh) {
        EXPECT_TRUE(w.nameFormat(1)->isChecked());
        EXPECT_EQ(w.nameFormatMode, 0);
        EXPECT_TRUE(storedFormat().isEmpty());
    }
    EXPECT_EQ(w.windowTitle(), "Filename Format");
    EXPECT_EQ(w.size(), QSize(281, 183));
    EXPECT_EQ(w.StaticText1()->text(), TR::TRWhenRenamingFiles_useFormat_col());
    EXPECT_TRUE(w.StaticText1()->font().bold());
    struct Case {
        int index;
        QString caption;
        QRect place;
    };
    const Case cases[] = {
        {0, "Title Only", {52, 49, 200, 20}},
        {1, "Title - Aritst", {52, 74, 200, 20}},
        {2, "Artist - Title", {52, 99, 200, 20}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(w.nameFormat(c.index), nullptr);
        EXPECT_EQ(w.nameFormat(c.index)->text(), c.caption);
        EXPECT_EQ(w.nameFormat(c.index)->geometry(), c.place);
    }
    EXPECT_EQ(w.nameFormat(3), nullptr);
    EXPECT_EQ(w.PushButton1()->text(), TR::TROK());
    EXPECT_EQ(w.PushButton1()->geometry(), QRect(181, 143, 80, 20));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FileNameFormat, TheStartUpRestoreAndAChoiceStoredAtOnce) {
    struct Case {
        const char* stored;
        int button;
        const char* after;
    };
    const Case cases[] = {{"", 0, "0"}, {"2", 2, "2"}, {"1.0", 1, "1"}, {"7", 0, "0"}};
    for (const Case& c : cases) {
        encodedecode::resWrite(c.stored, SettingsIds::TitleFileNameFormat, {}, true);
        useFilenameFormat::restoreFromSettings();
        useFilenameFormat& w = useFilenameFormat::instance();
        EXPECT_TRUE(w.nameFormat(c.button)->isChecked()) << c.stored;
        EXPECT_EQ(w.nameFormatMode, c.button) << c.stored;
        EXPECT_EQ(ReadTagsMod::nameFormatMode(), c.button) << c.stored;  // the tag reader's
        EXPECT_EQ(storedFormat(), c.after) << c.stored;
        EXPECT_FALSE(w.isVisible());
    }

    // Shown over a window: choosing "Artist - Title" stores "2" before OK; OK hides it.
    useFilenameFormat& w = useFilenameFormat::instance();
    QWidget parent;
    parent.resize(400, 300);
    bool wasShown = false;
    QTimer::singleShot(0, &w, [&] {
        wasShown = w.isVisible();
        QTest::mouseClick(w.nameFormat(2), Qt::LeftButton, {}, QPoint(5, 10));
        EXPECT_EQ(storedFormat(), "2");
        EXPECT_EQ(w.nameFormatMode, 2);
        encodedecode::resWrite("sentinel", SettingsIds::TitleFileNameFormat, {}, true);
        QTest::mouseClick(w.PushButton1(), Qt::LeftButton);
    });
    w.dialog(&parent);
    EXPECT_TRUE(wasShown);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(storedFormat(), "sentinel");      // OK stored nothing
    EXPECT_TRUE(w.nameFormat(2)->isChecked());  // the next showing has the same choice
    EXPECT_EQ(ReadTagsMod::nameFormatMode(), 2);
}

TEST(FileNameFormatNames, EachFormatMakesItsNameAndLabel) {
    const QString longTitle(300, u't');
    struct Case {
        QString title, artist;
        int mode;
        QString name, label;
    };
    const Case cases[] = {
        {"Song", "Band", 0, "Song", "Use format: Title only"},
        {"Song", "Band", 1, "Song - Band", "Use format: Title - Artist"},
        {"Song", "Band", 2, "Band - Song", "Use format: Artist - Title"},
        {"Song", "Band", 5, "Song - Band", "Use format: Title - Artist"},
        {"Song", "", 2, "Song", "Use format: Artist - Title"},
        {longTitle, "", 1, QString(240, u't'), "Use format: Title - Artist"},
        {longTitle, "Band", 1, QString(120, u't') + " - Band", "Use format: Title - Artist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filenameformat::makeName(c.title, c.artist, c.mode), c.name) << c.mode;
        EXPECT_EQ(filenameformat::formatLabel(c.mode), c.label) << c.mode;
    }
}

}  // namespace
