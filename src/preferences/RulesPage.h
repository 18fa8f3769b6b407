#pragma once
// The Rules page: the master switch of the playlist rules, the five rules (artist, title and
// album separation in minutes, no play in the same hour as yesterday, the most male and
// female vocalists in a row), the ignored categories and warn or enforce with its action.
// Each change is stored at once; the dependent controls follow the rule boxes and the
// switch. The switch itself lives in the main window (AutomationSwitches): the page sets it
// and follows it.
#include <QObject>
#include <vector>

#include "core/SettingsIds.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class PreferencesDialogs;

namespace prefs {

class PreferencePage;

class RulesPage final : public QObject {
  public:
    RulesPage(PreferencePage& page, PreferencesDialogs& dialogs);

    // Copies the stored settings in, as the main window's opening does, then follows the
    // switch's present state.
    void loadStoredSettings(bool rulesOn);
    // The switch changed elsewhere (button, menu, script, event): the box follows it.
    void followSwitch(bool on);
    // The page is shown: the ignore list as the library last stored it (renaming or removing
    // a category rewrites the stored list).
    void pageShown();
    // The fields' texts are stored once more (the program quits).
    void storeFields();
    // What the page's controls show for one of its settings, in the setting's stored form:
    // the rules check reads the controls, not the store, which a field reaches only when it
    // loses the focus. An empty field counts as "0". Other ids read the store.
    QString shownSetting(SettingsIds::Id id) const;

    QCheckBox* RulesEnabled() const { return RulesEnabled_; }
    QCheckBox* rulesMinimumArtistSeperation() const { return artist_.box; }
    QLineEdit* rulesMinimumArtistSeperationMinutes() const { return artist_.minutes; }
    QCheckBox* rulesMinimumTitleSeperation() const { return title_.box; }
    QLineEdit* rulesMinimumTitleSeperationMinutes() const { return title_.minutes; }
    QCheckBox* rulesMinimumAlbumSeperation() const { return album_.box; }
    QLineEdit* rulesMinimumAlbumSeperationMinutes() const { return album_.minutes; }
    QCheckBox* rulesKeepTracksFromPlayingInSameHour() const { return sameHour_.box; }
    QCheckBox* rulesLimitVocalists() const { return vocalists_.box; }
    QLineEdit* rulesLimitVocalistsMaleMax() const { return maleMax_; }
    QLineEdit* rulesLimitVocalistsFemaleMax() const { return femaleMax_; }
    QLabel* rulesMinutesText() const { return artist_.labels.front(); }
    QLabel* rulesLimitVocalistsMaleText() const { return vocalists_.labels.front(); }
    QPushButton* rulesminimimumartistseperationwarning() const { return warning_; }
    QRadioButton* rulesWarn() const { return rulesWarn_; }
    QRadioButton* rulesPrevnet() const { return rulesPrevnet_; }
    QWidget* RulesPrevnetGroup() const { return group_; }
    QRadioButton* rulesMoveTrackDownPlaylist() const { return moveDown_; }
    QRadioButton* rulesRemoveTrackFromPlaylist() const { return remove_; }
    QRadioButton* rulesReplaceWithSameCategory() const { return replace_; }
    QLabel* rulesExcludeText() const { return excludeText_; }
    QPlainTextEdit* rulesExcludeCategories() const { return exclude_; }
    QPushButton* rulesExcludeCategoriesSet() const { return excludeSet_; }

    bool sheetVisible() const { return sheetVisible_; }

  private:
    // A rule box with the fields and labels that follow it.
    struct RuleBox {
        QCheckBox* box = nullptr;
        QLineEdit* minutes = nullptr;  // separation rules only
        std::vector<QLineEdit*> fields;
        std::vector<QLabel*> labels;
        SettingsIds::Id id = 0;
    };

    void makeControls(PreferencePage& page);
    void makeSeparationRow(PreferencePage& page, RuleBox& rule, const char* box,
                           const char* minutes, const char* label, const QString& caption, int top,
                           SettingsIds::Id id, SettingsIds::Id minutesId);
    void connectHandlers();
    static void storeField(QLineEdit* field);
    // The number an emptied field stands for: the stored one, else the one it was made with.
    static QString kept(const QLineEdit* field);

    void ruleBox_Action(RuleBox& rule);
    void RulesEnabled_Action();
    void rulesWarn_Action();
    void rulesPrevnet_Action();
    void action_Action(QRadioButton* button, const char* word);
    void rulesminimimumartistseperationwarning_Action();
    void rulesExcludeCategoriesSet_Action();

    void setSharedControlsEnabled(bool enabled);
    void showWarningFor(const QLineEdit* minutes);
    bool anyRuleOnBut(const RuleBox* except) const;
    void selectStoredAction();
    std::vector<RuleBox*> ruleBoxes();

    PreferencesDialogs& dialogs_;
    QCheckBox* RulesEnabled_ = nullptr;
    RuleBox artist_, title_, album_, sameHour_, vocalists_;
    QLineEdit* maleMax_ = nullptr;
    QLineEdit* femaleMax_ = nullptr;
    QPushButton* warning_ = nullptr;
    QFrame* separator_ = nullptr;
    QRadioButton* rulesWarn_ = nullptr;
    QRadioButton* rulesPrevnet_ = nullptr;
    QWidget* group_ = nullptr;
    QRadioButton* moveDown_ = nullptr;
    QRadioButton* remove_ = nullptr;
    QRadioButton* replace_ = nullptr;
    QLabel* excludeText_ = nullptr;
    QPlainTextEdit* exclude_ = nullptr;
    QPushButton* excludeSet_ = nullptr;
    bool sheetVisible_ = false;
};

}  // namespace prefs
