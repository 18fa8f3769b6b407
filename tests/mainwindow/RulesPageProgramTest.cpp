// The rules check of the program as main() builds it reads the Rules page as it stands: a
// ticked separation rule enforces the minutes its field shows, the field's own default when
// nothing was ever stored, and a value typed but not yet stored. A rule an older file stores
// as "True" is ticked on the page, and so enforced.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/rules/FormRules.h"
#include "preferences/PreferencesShell.h"
#include "preferences/PreferencesWindow.h"
#include "preferences/RulesPage.h"
#include "rules/RulesFixture.h"
#include "support/OpenedProgram.h"

TEST(RulesPageProgram, TheCheckEnforcesTheMinutesThePageShows) {
    struct Case {
        const char* name;
        const char* typed;     // null: the field as the page first shows it
        const char* storedOn;  // null: the rule is ticked on the page
        bool warns;
    };
    const Case cases[] = {
        {"the shown default of 30 minutes, never stored", nullptr, nullptr, true},
        {"0 typed and not yet stored", "0", nullptr, false},
        {"5 typed and not yet stored", "5", nullptr, false},
        {"45 typed and not yet stored", "45", nullptr, true},
        {"the rule stored as True by an older version", nullptr, "True", true},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<SettingsIds::Id, QString>> stored;
        if (c.storedOn)
            stored.emplace_back(SettingsIds::ArtistSeparationOn, QString::fromLatin1(c.storedOn));
        OpenedProgram p(stored);
        zuDb& db = zuDbMod::zuData();
        const std::vector<std::int64_t> tones = p.addTones(2, 20);
        for (std::int64_t r : tones) db.artist(r, 0, QStringLiteral("Band X"));
        ASSERT_TRUE(encodedecode::resRead(SettingsIds::ArtistSeparationMinutes).isEmpty());
        auto* shell =
            dynamic_cast<PreferencesShell*>(&Seam<encodedecode::PreferencesService>::get());
        ASSERT_NE(shell, nullptr);
        prefs::RulesPage& page = shell->window().rules();
        p.window->rules().setRulesEnabled(true);
        if (c.storedOn)
            EXPECT_TRUE(page.rulesMinimumArtistSeperation()->isChecked()) << c.name;
        else
            page.rulesMinimumArtistSeperation()->setChecked(true);
        QLineEdit* minutes = page.rulesMinimumArtistSeperationMinutes();
        EXPECT_EQ(minutes->text(), QStringLiteral("30"));
        if (c.typed) {
            minutes->selectAll();
            QTest::keyClicks(minutes, QString::fromLatin1(c.typed));
            ASSERT_EQ(minutes->text(), QString::fromLatin1(c.typed));
        }

        // The artist played 10 minutes ago, and comes next.
        QStringList& played = PlayLog::instance().rulesLogData();
        played.clear();
        played << rulestest::rulesLogLine(QDateTime::currentDateTime().addSecs(-600),
                                          QStringLiteral("Tone 0"), QStringLiteral("Band X"));
        ZuList& list = *p.window->cPlaylist()->list();
        list.insertRows({tones[0], tones[1]}, 1, {QString(), QString()}, false);
        list.cueOffset = 1;
        emit p.window->RulesCheck()->Action();
        EXPECT_EQ(!list.RuleWarnings[1][0].isEmpty(), c.warns)
            << c.name << ": " << list.RuleWarnings[1][0].toStdString();
        played.clear();
    }
}
