#include <gtest/gtest.h>

#include <QSettings>

#include "core/encodedecode_state.h"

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
        // One answer on every Linux, whatever the kernel.
        EXPECT_EQ(encodedecode::macOSVersion(), encodedecode::kSystemVersion);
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
