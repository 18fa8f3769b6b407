#include <gtest/gtest.h>

#include <QSettings>

#include "core/encodedecode_state.h"
#include "platform/system/SystemVersion.h"

using encodedecode::systemVersionFromNumbers;

TEST(ModuleState, SystemVersionFromItsNumbers) {
    EXPECT_DOUBLE_EQ(systemVersionFromNumbers(10, 15, 7), 10.1507);
    EXPECT_DOUBLE_EQ(systemVersionFromNumbers(12, 6, 1), 12.0601);
    EXPECT_DOUBLE_EQ(systemVersionFromNumbers(13, 4, 0), 13.04);
    EXPECT_DOUBLE_EQ(systemVersionFromNumbers(10, 16, 1), 11.0001) << "10.16 counts as 11";
    EXPECT_GE(systemVersionFromNumbers(10, 16, 0), 10.15);
    EXPECT_GE(systemVersionFromNumbers(10, 15, 0), 10.15) << "exactly the threshold";
    EXPECT_LT(systemVersionFromNumbers(10, 14, 6), 10.15);

    const auto n = platform::parseVersionNumbers("6.1.0-18-amd64");
    EXPECT_EQ(n.major, 6);
    EXPECT_EQ(n.minor, 1);
    EXPECT_EQ(n.patch, 0);
    const auto short_ = platform::parseVersionNumbers("5.15");
    EXPECT_EQ(short_.minor, 15);
    EXPECT_EQ(short_.patch, 0);
    EXPECT_GT(platform::systemVersionNumbers().major, 0);
}

TEST(ModuleState, ScrollingPreferencesFromKeysOrTheVersion) {
    using encodedecode::scrollbarsAlwaysShownFrom;
    using encodedecode::scrollDirectionNaturalFrom;
    EXPECT_TRUE(scrollDirectionNaturalFrom(std::nullopt, 10.07));
    EXPECT_FALSE(scrollDirectionNaturalFrom(std::nullopt, 10.0605));
    EXPECT_TRUE(scrollDirectionNaturalFrom(QString("True"), 6.01));
    EXPECT_FALSE(scrollDirectionNaturalFrom(QString("False"), 13.0));
    EXPECT_FALSE(scrollbarsAlwaysShownFrom(std::nullopt, 10.07));
    EXPECT_TRUE(scrollbarsAlwaysShownFrom(std::nullopt, 6.01));
    EXPECT_TRUE(scrollbarsAlwaysShownFrom(QString("Always"), 13.0));
    EXPECT_FALSE(scrollbarsAlwaysShownFrom(QString("WhenScrolling"), 6.01));

    // Read from the global preferences file; an absent key falls back on the version.
    const double saved = encodedecode::macOSVersion();
    encodedecode::setmacOSVersion(6.01);
    {
        QSettings global(QSettings::IniFormat, QSettings::UserScope, "Kelvara",
                         "GlobalPreferences");
        global.setValue("com.apple.swipescrolldirection", "True");
        global.remove("AppleShowScrollBars");
    }
    encodedecode::readScrollingPreferences();
    EXPECT_TRUE(encodedecode::MacOSXScrollDirectionNatural());
    EXPECT_TRUE(encodedecode::MacOSXScrollbarsAlwaysShown());
    encodedecode::setmacOSVersion(saved);
}

#include "app/App.h"
#include "core/UiServices.h"

TEST(ModuleState, ApplicationObjectSetsVersionLaunchTimeAndSettingsWrapper) {
    encodedecode::setmacOSVersion(0);
    const QDateTime before = QDateTime::currentDateTime();
    {
        App app;
        const auto v = platform::systemVersionNumbers();
        EXPECT_DOUBLE_EQ(encodedecode::macOSVersion(),
                         systemVersionFromNumbers(v.major, v.minor, v.patch));
        EXPECT_GE(app.launchTime(), before.addSecs(-1));
        EXPECT_EQ(Seam<encodedecode::AppService>::get().launchTime(), app.launchTime());
        EXPECT_EQ(App::instance(), &app);
        EXPECT_EQ(encodedecode::ZuPrefs(), nullptr);
        app.Init();
        EXPECT_NE(encodedecode::ZuPrefs(), nullptr);
    }
    EXPECT_EQ(encodedecode::ZuPrefs(), nullptr);
    EXPECT_FALSE(Seam<encodedecode::AppService>::get().launchTime().isValid());
    EXPECT_EQ(App::instance(), nullptr);
}
