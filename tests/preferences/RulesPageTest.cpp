// The Rules page offscreen: the stored rules copied in, the dependent controls following the
// rule boxes and the master switch, the extreme separation warning, warn or enforce with the
// stored action, the fields storing their texts, and the ignored categories.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "preferences/PreferencePage.h"
#include "preferences/PreferencesTestWindow.h"
#include "preferences/RulesPage.h"

namespace {

// The page is reached through window(), which makes a window when there is none, and the page
// reads the stored settings as it is made. A test that wants stored values must put them before
// its first call of page(), or reset window_ first.
class RulesPageTest : public PreferencesWindowFixture {
  protected:
    prefs::RulesPage& page() { return window().rules(); }
    // The master switch on, from the main window.
    void rulesOn() {
        // Both steps are needed for the helper to work at any moment: a page made later reads the
        // flag, while a page already there hears of the change through the notification.
        switches_.rules = true;
        Seam<PreferencesSwitchesView>::get().rulesEnabledChanged(true);
    }
    bool sharedEnabled() {
        // These controls serve all rules together. RulesPrevnetGroup is left out on purpose, since
        // it also depends on the mode: with Warn chosen it stays dimmed while these are enabled.
        return page().rulesWarn()->isEnabled() && page().rulesPrevnet()->isEnabled() &&
               page().rulesExcludeCategories()->isEnabled() &&
               page().rulesExcludeCategoriesSet()->isEnabled();
    }
    bool sharedDimmed() {
        // This is not the negation of sharedEnabled(): when some controls are enabled and others
        // dimmed, both return false. Tests should expect the fitting helper to be true rather than
        // the other to be false.
        return !page().rulesWarn()->isEnabled() && !page().rulesPrevnet()->isEnabled() &&
               !page().RulesPrevnetGroup()->isEnabled() &&
               !page().rulesExcludeCategories()->isEnabled();
    }
};

TEST_F(RulesPageTest, AsMadeEveryRuleIsOffAndDimmed) {
    EXPECT_FALSE(page().RulesEnabled()->isChecked());
    EXPECT_FALSE(page().rulesMinimumArtistSeperation()->isEnabled());
    EXPECT_EQ(page().rulesMinimumArtistSeperationMinutes()->text(), "30");
    EXPECT_EQ(page().rulesLimitVocalistsMaleMax()->text(), "2");
    EXPECT_TRUE(page().rulesWarn()->isChecked());
    EXPECT_TRUE(page().rulesMoveTrackDownPlaylist()->isChecked());
    EXPECT_FALSE(page().rulesminimimumartistseperationwarning()->isVisible());
    EXPECT_TRUE(sharedDimmed());
    // The fields admit digits only, at most three (minutes) and one (vocalists).
    QLineEdit* minutes = page().rulesMinimumArtistSeperationMinutes();
    // With the master switch off the field is dimmed and would ignore the keys, so it is enabled
    // by hand. Of "12a345" the letter is refused, 3 fills the third place, and 4 and 5 no longer
    // fit, which leaves "123".
    minutes->setEnabled(true);
    minutes->clear();
    QTest::keyClicks(minutes, "12a345");
    EXPECT_EQ(minutes->text(), "123");
    EXPECT_EQ(page().rulesLimitVocalistsFemaleMax()->maxLength(), 1);
}

TEST_F(RulesPageTest, StoredRulesAreCopiedIn) {
    // Everything is stored before page() is first called, because this test is about the copy made
    // on loading. The values mix plain ones with empty, too large and oddly capitalised ones.
    put(SettingsIds::ArtistSeparationOn, "1");
    put(SettingsIds::ArtistSeparationMinutes, "150");
    put(SettingsIds::TitleSeparationOn, "0");
    put(SettingsIds::TitleSeparationMinutes, "");
    put(SettingsIds::VocalistLimitOn, "1");
    put(SettingsIds::MostMaleVocalists, "12");
    put(SettingsIds::MostFemaleVocalists, "");
    put(SettingsIds::RulesMode, "Prevent");
    put(SettingsIds::RulesAction, "replace");
    put(SettingsIds::RulesExcludedCategories, "Jingles/Ads");
    switches_.rules = true;

    EXPECT_TRUE(page().RulesEnabled()->isChecked());
    EXPECT_TRUE(page().rulesMinimumArtistSeperation()->isChecked());
    EXPECT_EQ(page().rulesMinimumArtistSeperationMinutes()->text(), "150");
    EXPECT_TRUE(page().rulesMinimumArtistSeperationMinutes()->isEnabled());
    // The title rule is stored as "0", so its minutes stay dimmed although the master switch is
    // on. A field needs both its own rule and the master switch.
    EXPECT_FALSE(page().rulesMinimumTitleSeperationMinutes()->isEnabled());
    EXPECT_EQ(page().rulesMinimumTitleSeperationMinutes()->text(), "30");  // empty: designed
    // The stored 12 does not fit the field's single digit and is shown as the highest value that
    // does, 9. The empty female limit falls back to the 2 the field is made with.
    EXPECT_EQ(page().rulesLimitVocalistsMaleMax()->text(), "9");
    EXPECT_EQ(page().rulesLimitVocalistsFemaleMax()->text(), "2");
    EXPECT_TRUE(page().rulesPrevnet()->isChecked());
    // The actions are available because three conditions meet here: the master switch is on, at
    // least one rule is on, and the mode is to prevent. "Prevent" is matched despite its capital.
    EXPECT_TRUE(page().RulesPrevnetGroup()->isEnabled());
    EXPECT_TRUE(page().rulesReplaceWithSameCategory()->isChecked());
    EXPECT_EQ(page().rulesExcludeCategories()->toPlainText(), "Jingles/Ads");
    // The window is never shown in this test, so isVisible() would be false in any case.
    // isHidden() tells the button's own state. The 150 minutes of the artist rule, which is on,
    // bring the warning up.
    EXPECT_TRUE(!page().rulesminimimumartistseperationwarning()->isHidden());
    EXPECT_TRUE(switches_.changes.isEmpty());  // loading switches nothing in the main window
}

TEST_F(RulesPageTest, StoredActionWordsAndOtherTexts) {
    struct Case {
        QString mode, action;
        bool prevent;
        int button;  // 0 move down, 1 remove, 2 replace
    };
    // An empty or unknown action falls back to moving the track down, and "REMOVE" shows that case
    // does not matter. An empty mode means warn, yet the stored action is still selected, as with
    // "replace" choosing button 2.
    for (const Case& c : {Case{"prevent", "movedown", true, 0}, Case{"prevent", "", true, 0},
                          Case{"prevent", "sideways", true, 0}, Case{"prevent", "REMOVE", true, 1},
                          Case{"", "replace", false, 2}, Case{"warn", "remove", false, 1}}) {
        // Dropping the window makes the next page() call build a new one, which loads this case's
        // settings. Without it every case after the first would look at the first case's page.
        window_.reset();
        put(SettingsIds::RulesMode, c.mode);
        put(SettingsIds::RulesAction, c.action);
        put(SettingsIds::ArtistSeparationOn, "1");  // a rule on makes the choice available
        switches_.rules = true;
        EXPECT_EQ(page().rulesPrevnet()->isChecked(), c.prevent) << c.mode.toStdString();
        QRadioButton* buttons[] = {page().rulesMoveTrackDownPlaylist(),
                                   page().rulesRemoveTrackFromPlaylist(),
                                   page().rulesReplaceWithSameCategory()};
        EXPECT_TRUE(buttons[c.button]->isChecked()) << c.action.toStdString();
    }
}

TEST_F(RulesPageTest, RuleBoxesAndTheMasterSwitchDriveTheDependentControls) {
    rulesOn();
    EXPECT_TRUE(page().rulesMinimumArtistSeperation()->isEnabled());
    EXPECT_TRUE(sharedDimmed());  // no rule on yet

    page().rulesMinimumArtistSeperation()->setChecked(true);
    page().rulesMinimumTitleSeperation()->setChecked(true);
    // Rule boxes store their setting as soon as they change, unlike the text fields, which wait
    // until they are left or the program quits.
    EXPECT_EQ(read(SettingsIds::ArtistSeparationOn), "1");
    EXPECT_TRUE(sharedEnabled());
    // Warn chosen: the actions stay dimmed.
    EXPECT_FALSE(page().RulesPrevnetGroup()->isEnabled());
    EXPECT_FALSE(prefs::labelShowsDisabled(page().rulesMinutesText()));

    page().rulesMinimumArtistSeperation()->setChecked(false);
    // The shared controls stay enabled as long as one rule is on, so switching the artist rule off
    // dims its own minutes and label but nothing shared.
    EXPECT_TRUE(sharedEnabled());  // the title rule is still on
    EXPECT_FALSE(page().rulesMinimumArtistSeperationMinutes()->isEnabled());
    EXPECT_TRUE(prefs::labelShowsDisabled(page().rulesMinutesText()));
    page().rulesMinimumTitleSeperation()->setChecked(false);
    EXPECT_TRUE(sharedDimmed());
    EXPECT_TRUE(prefs::labelShowsDisabled(page().rulesExcludeText()));
    EXPECT_EQ(read(SettingsIds::TitleSeparationOn), "0");

    // The vocalist limit is now the one rule that is on. It has to carry the shared controls by
    // itself when the master switch returns below.
    page().rulesLimitVocalists()->setChecked(true);
    EXPECT_TRUE(page().rulesLimitVocalistsMaleMax()->isEnabled());
    EXPECT_FALSE(prefs::labelShowsDisabled(page().rulesLimitVocalistsMaleText()));

    // The switch off dims everything and keeps every value; on again brings them back.
    page().RulesEnabled()->setChecked(false);
    // The list holds this one entry, so the earlier switching on from the main window was not sent
    // back to it. Changes made on the page are passed on.
    EXPECT_EQ(switches_.changes, QStringList({"rules 0"}));
    EXPECT_FALSE(page().rulesLimitVocalists()->isEnabled());
    EXPECT_FALSE(page().rulesLimitVocalistsMaleMax()->isEnabled());
    EXPECT_TRUE(prefs::labelShowsDisabled(page().rulesLimitVocalistsMaleText()));
    EXPECT_TRUE(sharedDimmed());
    // Dimming must not touch the check state, because the rule's own box decides what is enabled
    // again once the switch is back on.
    EXPECT_TRUE(page().rulesLimitVocalists()->isChecked());
    page().RulesEnabled()->setChecked(true);
    EXPECT_EQ(switches_.changes, QStringList({"rules 0", "rules 1"}));
    EXPECT_TRUE(page().rulesLimitVocalistsMaleMax()->isEnabled());
    EXPECT_TRUE(sharedEnabled());
}

TEST_F(RulesPageTest, WarnOrEnforceWithTheStoredAction) {
    put(SettingsIds::RulesAction, "replace");
    rulesOn();
    // Some rule has to be on, or the choice between warning and preventing stays dimmed and the
    // action group could not become enabled below.
    page().rulesKeepTracksFromPlayingInSameHour()->setChecked(true);
    page().rulesPrevnet()->setChecked(true);
    EXPECT_TRUE(page().RulesPrevnetGroup()->isEnabled());
    // The stored "replace" is selected without any click on an action, so choosing to prevent
    // keeps the earlier action instead of resetting it to moving down.
    EXPECT_TRUE(page().rulesReplaceWithSameCategory()->isChecked());
    EXPECT_EQ(read(SettingsIds::RulesMode), "prevent");
    page().rulesRemoveTrackFromPlaylist()->setChecked(true);
    EXPECT_EQ(read(SettingsIds::RulesAction), "remove");
    page().rulesWarn()->setChecked(true);
    EXPECT_FALSE(page().RulesPrevnetGroup()->isEnabled());
    // Going back to Warn dims the actions but keeps the chosen one, and the mode and the action
    // are stored as separate settings.
    EXPECT_TRUE(page().rulesRemoveTrackFromPlaylist()->isChecked());
    EXPECT_EQ(read(SettingsIds::RulesMode), "warn");
}

TEST_F(RulesPageTest, TheWarningFollowsTheFieldLastActedOn) {
    rulesOn();
    QPushButton* warning = page().rulesminimimumartistseperationwarning();
    QLineEdit* artist = page().rulesMinimumArtistSeperationMinutes();
    artist->setText("120");  // a text change shows it whatever the box
    EXPECT_TRUE(!warning->isHidden());
    // The box starts unchecked, so it is checked first: setChecked(false) on an unchecked box
    // changes nothing and sends no signal. Unchecking then hides the warning although the field
    // still reads 120.
    page().rulesMinimumArtistSeperation()->setChecked(true);
    page().rulesMinimumArtistSeperation()->setChecked(false);
    EXPECT_TRUE(warning->isHidden());
    page().rulesMinimumArtistSeperation()->setChecked(true);
    EXPECT_TRUE(!warning->isHidden());
    page().rulesMinimumArtistSeperation()->setChecked(false);
    EXPECT_TRUE(warning->isHidden());
    // The limit lies at 100 minutes: 99 leaves the warning hidden, 100 shows it and 10 hides it
    // again. The order matters, since the last case needs a shown warning to hide.
    for (auto [text, shown] : std::initializer_list<std::pair<const char*, bool>>{
             {"99", false}, {"100", true}, {"10", false}}) {
        artist->setText(text);
        EXPECT_EQ(!warning->isHidden(), shown) << text;
    }
    page().rulesMinimumTitleSeperationMinutes()->setText("150");
    EXPECT_TRUE(!warning->isHidden());
    // The title field still holds 150 here, yet 20 in the album field hides the warning. The
    // latest change decides alone; the fields are not compared with each other.
    page().rulesMinimumAlbumSeperationMinutes()->setText("20");
    EXPECT_TRUE(warning->isHidden());

    // The album field has just hidden the button, so it is shown again before the click.
    warning->show();
    warning->click();
    EXPECT_EQ(dialogs_.asked, QStringList({"caution Rules Warning"}));
    EXPECT_FALSE(page().sheetVisible());
}

TEST_F(RulesPageTest, FieldsStoreOnLeavingAndAtQuitNeverWhileTyping) {
    QLineEdit* minutes = page().rulesMinimumAlbumSeperationMinutes();
    // setText() does not send editingFinished, so this stands for typing that is still going on.
    // The signal is then sent by hand, as leaving the field would do.
    minutes->setText("45");
    EXPECT_TRUE(read(SettingsIds::AlbumSeparationMinutes).isEmpty());
    emit minutes->editingFinished();
    EXPECT_EQ(read(SettingsIds::AlbumSeparationMinutes), "45");
    page().rulesLimitVocalistsMaleMax()->setText("3");
    // Quitting stores a field that is still being edited, for which editingFinished never came. It
    // also stores fields nobody touched, such as the female limit checked below.
    window().storeFieldsAtQuit();
    EXPECT_EQ(read(SettingsIds::MostMaleVocalists), "3");
    // An emptied field is no number: it takes back the stored one, or the one it was made
    // with, and the stored one stays.
    QLineEdit* female = page().rulesLimitVocalistsFemaleMax();
    const QString first = female->text();
    ASSERT_EQ(read(SettingsIds::MostFemaleVocalists), first);  // stored by the quit above
    female->setText("");
    // While the field is empty, asking for the shown setting already gives the number it will fall
    // back to, before anything has restored the text.
    EXPECT_EQ(page().shownSetting(SettingsIds::MostFemaleVocalists), first);
    window().storeFieldsAtQuit();
    EXPECT_EQ(female->text(), first);
    EXPECT_EQ(read(SettingsIds::MostFemaleVocalists), first);
    // Leaving the field follows the same rule as quitting: the stored 45 comes back into the field
    // and the setting keeps it.
    minutes->setText("");
    emit minutes->editingFinished();
    EXPECT_EQ(minutes->text(), "45");
    EXPECT_EQ(read(SettingsIds::AlbumSeparationMinutes), "45");
}

TEST_F(RulesPageTest, IgnoredCategoriesChangeOnlyByAChoice) {
    put(SettingsIds::RulesExcludedCategories, "Ads");
    rulesOn();
    page().rulesMinimumArtistSeperation()->setChecked(true);
    QPushButton* set = page().rulesExcludeCategoriesSet();

    // This answer makes the chooser report a cancel, which must stay distinct from an empty
    // choice: a cancel keeps "Ads", while an empty choice clears the list.
    dialogs_.categories = {"*cancel"};
    set->click();
    EXPECT_EQ(page().rulesExcludeCategories()->toPlainText(), "Ads");
    EXPECT_EQ(read(SettingsIds::RulesExcludedCategories), "Ads");
    // The chooser is handed the present list, shown in the brackets, so it can start from the
    // categories already ignored.
    EXPECT_EQ(dialogs_.asked.last(), "chooseCategories Rules [Ads]");

    // A refused login is a cancel, never an empty list.
    ui_.adminMode = false;
    // The record is emptied first, so that finding it still empty after the click proves the
    // chooser was not opened at all.
    dialogs_.asked.clear();
    set->click();
    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_EQ(read(SettingsIds::RulesExcludedCategories), "Ads");

    ui_.adminMode = true;
    // The answers are used up one per click: the first click below gets "Ads/Jingles", the second
    // the empty choice.
    dialogs_.categories = {"Ads/Jingles", ""};
    set->click();
    EXPECT_EQ(page().rulesExcludeCategories()->toPlainText(), "Ads/Jingles");
    EXPECT_EQ(read(SettingsIds::RulesExcludedCategories), "Ads/Jingles");
    set->click();  // no category chosen stores an empty list
    EXPECT_EQ(read(SettingsIds::RulesExcludedCategories), "");

    // A category renamed in the library rewrites the stored list: the page shows it.
    put(SettingsIds::RulesExcludedCategories, "Promos");
    // Showing the page reads the stored list again, although the page was made long before. The
    // login must be accepted by now, because a refused one would leave the window unshown.
    window().showMe("Rules", false);
    EXPECT_EQ(page().rulesExcludeCategories()->toPlainText(), "Promos");
}

}  // namespace
