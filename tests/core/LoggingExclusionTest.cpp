#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "UiServicesDouble.h"
#include "core/encodedecode_logging.h"
#include "platform/system/HeldKeys.h"
#include "platform/system/ProcessList.h"

using encodedecode::inLoggingExcludeCategoriesList;

TEST(LoggingExclusion, WholeCategoryNamesLetterCaseIgnored) {
    UiServicesDouble ui;
    ui.excludeList = "Jingles/Promos";
    ui.records[1].categories = "Promos/Holiday";
    ui.records[2].categories = "Promo";
    ui.records[3].categories = "Jingles Old";
    ui.records[4].categories = "promos";
    ui.records[5].categories = "";
    EXPECT_TRUE(inLoggingExcludeCategoriesList(1));
    EXPECT_FALSE(inLoggingExcludeCategoriesList(2));
    EXPECT_FALSE(inLoggingExcludeCategoriesList(3));
    EXPECT_TRUE(inLoggingExcludeCategoriesList(4));
    EXPECT_FALSE(inLoggingExcludeCategoriesList(5));
    EXPECT_TRUE(inLoggingExcludeCategoriesList(-1)) << "break rows are always excluded";
    EXPECT_TRUE(inLoggingExcludeCategoriesList(-3));

    ui.excludeList = "Jingles/uncategorized";  // read afresh at each call
    EXPECT_TRUE(inLoggingExcludeCategoriesList(5));

    // Empty names (an empty list, a leading, trailing or doubled "/") exclude nothing, also
    // not a categories text that begins with "/".
    ui.records[6].categories = "/Rock";
    for (const char* list : {"", "Jingles/", "/Jingles", "Jingles//Promos"}) {
        ui.excludeList = list;
        EXPECT_FALSE(inLoggingExcludeCategoriesList(6)) << list;
    }
    EXPECT_TRUE(inLoggingExcludeCategoriesList(1)) << "Promos still counts in Jingles//Promos";

    ui.libraryMissing = true;
    EXPECT_FALSE(inLoggingExcludeCategoriesList(1));
}

namespace {

struct FakeProcesses {
    explicit FakeProcesses(std::vector<platform::ProcessInfo> list) {
        platform::setProcessListSourceForTesting([list] { return list; });
    }
    ~FakeProcesses() { platform::setProcessListSourceForTesting(nullptr); }
};

platform::ProcessInfo bundled(const QString& id, const QString& creator,
                              std::optional<QString> version) {
    platform::ProcessInfo p;
    p.bundleID = id;
    p.creator = creator;
    p.bundlePath = "/opt/" + id;
    p.bundleInfo = QVariantMap();
    if (version) p.bundleInfo->insert("CFBundleVersion", *version);
    return p;
}

}  // namespace

TEST(ProcessRunning, MatchesByCreatorOrIdAndReadsTheBundleVersion) {
    UiServicesDouble ui;
    platform::ProcessInfo plain;
    plain.bundleID = "butt";
    FakeProcesses fake({plain, bundled("enc.one", "ENC1", "12.4.1"), bundled("enc.two", "", "3"),
                        bundled("enc.four", "", "1.2.3.4"), bundled("enc.none", "", std::nullopt)});
    std::int64_t version = 99;
    EXPECT_TRUE(encodedecode::isProcessRunning("enc1", version)) << "creator, lower case";
    EXPECT_EQ(version, 12 * 65536 + 4 * 256 + 1);
    EXPECT_TRUE(encodedecode::isProcessRunning("ENC.TWO", version));
    EXPECT_EQ(version, 3 * 65536);
    EXPECT_TRUE(encodedecode::isProcessRunning("enc.four", version));
    EXPECT_EQ(version, 1 * 65536 + 2 * 256 + 3);
    EXPECT_TRUE(encodedecode::isProcessRunning("BUTT", version)) << "no bundle: version 0";
    EXPECT_EQ(version, 0);
    EXPECT_FALSE(encodedecode::isProcessRunning("enc.none", version)) << "no CFBundleVersion";
    EXPECT_EQ(version, 0);
    EXPECT_FALSE(encodedecode::isProcessRunning("absent", version));
}

TEST(ProcessRunning, FindsThisTestProgramInProc) {
    const auto list = platform::runningProcesses();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::int64_t version = 1;
    EXPECT_TRUE(encodedecode::isProcessRunning(self, version));
    EXPECT_EQ(version, 0);
    EXPECT_FALSE(list.empty());
}

TEST(PortCode, SumsFirstPositionsTimesCodePoints) {
    EXPECT_EQ(encodedecode::ZuDigestMini("abc"), "E");
    EXPECT_EQ(encodedecode::ZuDigestMini("aA"), "A");
    EXPECT_EQ(encodedecode::ZuDigestMini(""), "A");
    // Every text gives one of A..Y.
    for (const char* text : {"/dev/ttyUSB0", "/dev/ttyS1", "COM3", "z", "\xc3\xa9t\xc3\xa9"}) {
        const QString code = encodedecode::ZuDigestMini(QString::fromUtf8(text));
        ASSERT_EQ(code.size(), 1);
        EXPECT_TRUE(code >= "A" && code <= "Y") << text;
    }
}

namespace {

// The keys a widget was given.
class KeyCounter : public QWidget {
  public:
    int keys = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        return QWidget::event(e);
    }
};

}  // namespace

// A held shortcut's wait runs the events only to follow the keys: the keys its loop is given
// act on nothing, while the held-key table still sees them go down and up; a window opened
// inside the wait runs a loop of its own and gets its keys; a key after the wait acts.
TEST(InputHold, ItsLoopsKeysActOnNothingAWindowInsideGetsItsOwn) {
    const platform::HeldKeys& held = platform::HeldKeys::instance();
    KeyCounter widget;
    {
        const encodedecode::InputHold hold;
        QTest::keyPress(&widget, Qt::Key_G);
        EXPECT_TRUE(held.isDown(Qt::Key_G));
        QTest::keyRelease(&widget, Qt::Key_G);
        EXPECT_FALSE(held.isDown(Qt::Key_G)) << "the wait sees the key go up";
        EXPECT_EQ(widget.keys, 0);

        QEventLoop window;
        QTimer::singleShot(0, &window, [&] {
            QTest::keyClick(&widget, Qt::Key_B);
            window.quit();
        });
        window.exec();
        EXPECT_EQ(widget.keys, 1) << "a window opened inside the wait";
    }
    QTest::keyClick(&widget, Qt::Key_C);
    EXPECT_EQ(widget.keys, 2) << "a key after the wait";
}
