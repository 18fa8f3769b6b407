/*
 * Keeps the controls of the Rules page, their availability and their stored settings in step. The
 * constructor makes the controls and then connects the handlers; loadStoredSettings later ticks
 * the boxes by code, and the signals run the same handlers as a click. Boxes and radio buttons
 * store at once, number fields when editing ends. A RuleBox ties a rule's box to its fields,
 * labels and setting id, so one handler serves the five rules. The ignore list and the warn or
 * enforce choice are shared: with the switch on, they are available while at least one rule is
 * ticked.
 */
#include "preferences/RulesPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include "app/menus/MenuMainWindow.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"
#include "preferences/PreferencePage.h"
#include "preferences/PreferencesDialogs.h"

namespace prefs {

namespace {

// The text a field was made with: what an emptied field shows when nothing is stored.
const char* const kFirstText = "kelvaraFirstText";

// A field that takes at most `digits` digits and nothing else.
QLineEdit* digitsField(QLineEdit* field, int digits, const QString& text) {
    // Qt cuts a longer text to this length, also when it is set by code.
    field->setMaxLength(digits);
    // The lower bound of 0 makes an empty field acceptable input. Qt emits editingFinished only
    // for acceptable input, so with a bound of 1 an emptied field would never reach storeField to
    // get its number back.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), field));
    field->setText(text);
    // kept() reads this when the store has no value for the field.
    field->setProperty(kFirstText, text);
    // Dimmed until the field's rule is ticked and the switch is on.
    field->setEnabled(false);
    return field;
}

// The box starts dimmed; RulesEnabled_Action makes it available when the switch is on.
QCheckBox* ruleCheckBox(QCheckBox* box, const QString& caption) {
    box->setText(caption);
    box->setEnabled(false);
    return box;
}

// The property that names the setting a number field belongs to. storeField and kept read it, so a
// field handed to them must have it set.
const char* const kSettingId = "kelvaraSettingId";

// A stored maximum of vocalists: a number above 9 is shown as "9".
QString vocalistMaximum(const QString& text) {
    // The field holds one digit, so Qt would cut a stored "12" to "1". Shown as "9" it stays the
    // highest limit the field can express.
    return numberIn(text) > 9 ? QStringLiteral("9") : text;
}

}  // namespace

// The handlers are connected last: they need the pointers that makeControls fills, and the default
// ticks made there must not be stored over the user's settings.
RulesPage::RulesPage(PreferencePage& page, PreferencesDialogs& dialogs)
    : QObject(&page), dialogs_(dialogs) {
    makeControls(page);
    connectHandlers();
}

void RulesPage::makeControls(PreferencePage& page) {
    // The enforcement actions form their own group inside a transparent container.
    group_ = page.make<QWidget>("RulesPrevnetGroup", {57, 287, 253, 80});
    // Disabling the container dims the three actions inside it together, so the handlers switch
    // only group_.
    group_->setEnabled(false);
    moveDown_ =
        page.make<QRadioButton>("rulesMoveTrackDownPlaylist", {69, 293, 234, 20}, kLT, group_);
    moveDown_->setText(TR::TRMoveTrackDownPlaylist());
    // The same action selectStoredAction falls back to when nothing is stored.
    moveDown_->setChecked(true);
    remove_ =
        page.make<QRadioButton>("rulesRemoveTrackFromPlaylist", {69, 317, 234, 20}, kLT, group_);
    remove_->setText(TR::TRRemoveTrackFromPlaylist());
    replace_ =
        page.make<QRadioButton>("rulesReplaceWithSameCategory", {69, 341, 234, 20}, kLT, group_);
    replace_->setText(TR::TRReplaceTrackWithSameCategory());
    // Each group excludes only its own buttons: the actions inside the container are no
    // part of the warn or enforce choice on the page.
    auto* actions = new QButtonGroup(group_);
    for (QRadioButton* button : {moveDown_, remove_, replace_}) actions->addButton(button);

    // The rows stand 27 points apart: 46 for artist, 73 for title, 100 for album, then 127 and 154
    // for the two rules without minutes.
    makeSeparationRow(page, artist_, "rulesMinimumArtistSeperation",
                      "rulesMinimumArtistSeperationMinutes", "rulesMinutesText",
                      TR::TRArtistSeparation_col(), 46, SettingsIds::ArtistSeparationOn,
                      SettingsIds::ArtistSeparationMinutes);
    artist_.minutes->setToolTip(TR::TRRules_help());
    warning_ = page.make<QPushButton>("rulesminimimumartistseperationwarning", {343, 45, 60, 22});
    warning_->setText(TR::TRWarning());
    warning_->setFont(smallSystemFont());
    // Hidden until showWarningFor finds a number above 99. The three separation rows share this
    // one button.
    warning_->setVisible(false);

    // This rule has a box and an id but no fields or labels, so the loops over them in the
    // handlers do nothing for it.
    sameHour_.box = ruleCheckBox(
        page.make<QCheckBox>("rulesKeepTracksFromPlayingInSameHour", {94, 127, 438, 20}),
        TR::TRPreventTracksFromPlayingInTheSameHourAsYesterday());
    sameHour_.id = SettingsIds::RulesSameHour;

    vocalists_.box = ruleCheckBox(page.make<QCheckBox>("rulesLimitVocalists", {94, 154, 286, 20}),
                                  TR::TRMaximumMale_femaleVocalistsInARow_col());
    vocalists_.id = SettingsIds::VocalistLimitOn;
    maleMax_ = digitsField(page.make<myEditField>("rulesLimitVocalistsMaleMax", {385, 152, 17, 22}),
                           1, QStringLiteral("2"));
    femaleMax_ =
        digitsField(page.make<myEditField>("rulesLimitVocalistsFemaleMax", {443, 152, 17, 22}), 1,
                    QStringLiteral("2"));
    auto* male = page.make<QLabel>("rulesLimitVocalistsMaleText", {406, 154, 35, 20});
    male->setText(TR::TRMale());
    auto* female = page.make<QLabel>("rulesLimitVocalistsFemaleText", {464, 154, 68, 20});
    female->setText(TR::TRFemale());
    // The two maxima have settings of their own, apart from the id in vocalists_, which stores
    // only whether the rule is on.
    maleMax_->setProperty(kSettingId, QVariant::fromValue<qint64>(SettingsIds::MostMaleVocalists));
    femaleMax_->setProperty(kSettingId,
                            QVariant::fromValue<qint64>(SettingsIds::MostFemaleVocalists));
    // The fields go in the list, but `minutes` stays null: that keeps the vocalist rule out of the
    // separation warning.
    vocalists_.fields = {maleMax_, femaleMax_};
    vocalists_.labels = {male, female};

    separator_ = page.make<QFrame>("Separator1", {51, 202, 494, 8});
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);

    rulesWarn_ = page.make<QRadioButton>("rulesWarn", {52, 236, 254, 20});
    rulesWarn_->setText(TR::TRWarnWhenRulesAreBroken());
    // Ticked before a handler is connected. A stored "warn" then changes nothing on loading, so no
    // signal comes and nothing is stored again.
    rulesWarn_->setChecked(true);
    rulesWarn_->setEnabled(false);
    rulesPrevnet_ = page.make<QRadioButton>("rulesPrevnet", {52, 263, 254, 20});
    rulesPrevnet_->setText(TR::TRAutomaticallyEnforceRules_col());
    rulesPrevnet_->setEnabled(false);
    // Warn and enforce exclude each other through this group, and the three actions through
    // theirs.
    auto* mode = new QButtonGroup(&page);
    mode->addButton(rulesWarn_);
    mode->addButton(rulesPrevnet_);

    makeSeparationRow(page, title_, "rulesMinimumTitleSeperation",
                      "rulesMinimumTitleSeperationMinutes", "rulesMinutesText1",
                      TR::TRTitleSeparation_col(), 73, SettingsIds::TitleSeparationOn,
                      SettingsIds::TitleSeparationMinutes);
    makeSeparationRow(page, album_, "rulesMinimumAlbumSeperation",
                      "rulesMinimumAlbumSeperationMinutes", "rulesMinutesText11",
                      TR::TRAlbumSeparation_col(), 100, SettingsIds::AlbumSeparationOn,
                      SettingsIds::AlbumSeparationMinutes);

    excludeSet_ = page.make<QPushButton>("rulesExcludeCategoriesSet", {492, 238, 50, 18});
    excludeSet_->setText(TR::TRSet_ell());
    excludeSet_->setFont(smallSystemFont());
    excludeSet_->setEnabled(false);
    excludeText_ = page.make<QLabel>("rulesExcludeText", {313, 236, 167, 20});
    excludeText_->setText(TR::TRIgnoreCategories_col());
    exclude_ = page.make<myEditArea>("rulesExcludeCategories", {313, 261, 229, 105});
    // The user cannot type here: the text comes from the store or from the category dialog.
    exclude_->setReadOnly(true);
    exclude_->setFont(smallSystemFont());
    exclude_->setEnabled(false);

    // Made without dimming, unlike the rules below it: this box has to stay available to turn them
    // on.
    RulesEnabled_ = page.make<QCheckBox>("RulesEnabled", {52, 20, 185, 20});
    RulesEnabled_->setText(TR::TRPlaylistRulesOn());
}

// Fills `rule` with one separation row. With top 46 the box stands at 46 and the minutes field at
// 44. The field takes up to three digits, so 0 to 999, and starts at 30.
void RulesPage::makeSeparationRow(PreferencePage& page, RuleBox& rule, const char* box,
                                  const char* minutes, const char* label, const QString& caption,
                                  int top, SettingsIds::Id id, SettingsIds::Id minutesId) {
    rule.box = ruleCheckBox(page.make<QCheckBox>(box, {94, top, 143, 20}), caption);
    rule.minutes = digitsField(page.make<myEditField>(minutes, {239, top - 2, 33, 22}), 3,
                               QStringLiteral("30"));
    // Two ids belong to a row: this one stores the minutes, rule.id stores whether the rule is on.
    rule.minutes->setProperty(kSettingId, QVariant::fromValue<qint64>(minutesId));
    auto* text = page.make<QLabel>(label, {276, top, 64, 20});
    text->setText(TR::TRminutes());
    rule.fields = {rule.minutes};
    // rulesMinutesText() returns the first label of the artist row, so this list must not be
    // empty.
    rule.labels = {text};
    rule.id = id;
}

// The pointers lead to members of this object, so the handlers may keep them as long as the page
// object lives.
std::vector<RulesPage::RuleBox*> RulesPage::ruleBoxes() {
    return {&artist_, &title_, &album_, &sameHour_, &vocalists_};
}

void RulesPage::connectHandlers() {
    for (RuleBox* rule : ruleBoxes()) {
        // The toggled signal comes for a change by code as well as by click, so loading the
        // settings also runs ruleBox_Action.
        connect(rule->box, &QCheckBox::toggled, this, [this, rule] {
            catchAll("zaRorur.ruleBox.Action", [&] { ruleBox_Action(*rule); });
        });
        // The same-hour and vocalist rules have no minutes and so no warning to follow.
        if (!rule->minutes) continue;
        QLineEdit* minutes = rule->minutes;
        // This signal comes for setText too, so the warning is judged again when a stored number
        // is loaded or an emptied field is refilled.
        connect(minutes, &QLineEdit::textChanged, this, [this, minutes] {
            catchAll("zaRorur.rulesMinutes.TextChange", [&] { showWarningFor(minutes); });
        });
    }
    // The fields store their text when they lose the focus (and at quit), never while typing.
    for (QLineEdit* field :
         {artist_.minutes, title_.minutes, album_.minutes, maleMax_, femaleMax_}) {
        // Qt also emits this on Return. It does not emit it for setText, so loading a field does
        // not write it back.
        connect(field, &QLineEdit::editingFinished, this,
                [field] { catchAll("zaRorur.rulesField.LostFocus", [&] { storeField(field); }); });
    }
    // A change made through followSwitch comes this way too, so the page dims or wakes no matter
    // where the switch was turned.
    connect(RulesEnabled_, &QCheckBox::toggled, this,
            [this] { catchAll("zaRorur.RulesEnabled.Action", [&] { RulesEnabled_Action(); }); });
    connect(rulesWarn_, &QRadioButton::toggled, this,
            [this] { catchAll("zaRorur.rulesWarn.Action", [&] { rulesWarn_Action(); }); });
    connect(rulesPrevnet_, &QRadioButton::toggled, this,
            [this] { catchAll("zaRorur.rulesPrevnet.Action", [&] { rulesPrevnet_Action(); }); });
    // Choosing another action makes two buttons toggle, the one left and the one taken;
    // action_Action stores only for the button that is ticked now.
    connect(moveDown_, &QRadioButton::toggled, this, [this] {
        catchAll("zaRorur.rulesMoveTrackDownPlaylist.Action",
                 [&] { action_Action(moveDown_, "movedown"); });
    });
    connect(remove_, &QRadioButton::toggled, this, [this] {
        catchAll("zaRorur.rulesRemoveTrackFromPlaylist.Action",
                 [&] { action_Action(remove_, "remove"); });
    });
    connect(replace_, &QRadioButton::toggled, this, [this] {
        catchAll("zaRorur.rulesReplaceWithSameCategory.Action",
                 [&] { action_Action(replace_, "replace"); });
    });
    connect(warning_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.rulesminimimumartistseperationwarning.Action",
                 [&] { rulesminimimumartistseperationwarning_Action(); });
    });
    connect(excludeSet_, &QPushButton::clicked, this, [this] {
        catchAll("zaRorur.rulesExcludeCategoriesSet.Action",
                 [&] { rulesExcludeCategoriesSet_Action(); });
    });
}

// The order matters: rule boxes first, then the mode, then the action, and the switch last.
// Ticking a box by code makes its fields and the shared controls available even with the switch
// off, and the closing RulesEnabled_Action dims them again in that case.
void RulesPage::loadStoredSettings(bool rulesOn) {
    // The rules check reads the boxes, so they tick as the stored rules read ("True" too).
    const auto on = [](SettingsIds::Id id) { return encodedecode::storedTicked(stored(id)); };
    // With nothing stored the field keeps the text it was made with, such as "30".
    const auto text = [](QLineEdit* field, SettingsIds::Id id) {
        if (const QString value = stored(id); !value.isEmpty()) field->setText(value);
    };
    // A box that changes here runs ruleBox_Action, which stores the state again in the form onOff
    // gives it.
    artist_.box->setChecked(on(SettingsIds::ArtistSeparationOn));
    text(artist_.minutes, SettingsIds::ArtistSeparationMinutes);
    album_.box->setChecked(on(SettingsIds::AlbumSeparationOn));
    text(album_.minutes, SettingsIds::AlbumSeparationMinutes);
    title_.box->setChecked(on(SettingsIds::TitleSeparationOn));
    text(title_.minutes, SettingsIds::TitleSeparationMinutes);
    vocalists_.box->setChecked(on(SettingsIds::VocalistLimitOn));
    // The maxima need a loop of their own because their stored text passes through vocalistMaximum
    // first.
    for (auto [field, id] : {std::pair{maleMax_, SettingsIds::MostMaleVocalists},
                             std::pair{femaleMax_, SettingsIds::MostFemaleVocalists}}) {
        if (const QString value = stored(id); !value.isEmpty())
            field->setText(vocalistMaximum(value));
    }
    sameHour_.box->setChecked(on(SettingsIds::RulesSameHour));
    if (const QString excluded = stored(SettingsIds::RulesExcludedCategories); !excluded.isEmpty())
        exclude_->setPlainText(excluded);
    // This comes after the rule boxes because rulesPrevnet_Action acts only while its button is
    // available, which takes a ticked rule. An empty or unknown mode counts as warn.
    if (stored(SettingsIds::RulesMode).compare(QLatin1String("prevent"), Qt::CaseInsensitive) == 0)
        rulesPrevnet_->setChecked(true);
    else
        rulesWarn_->setChecked(true);
    // Needed here as well as in rulesPrevnet_Action, which does not get that far when the mode is
    // warn or no rule is ticked.
    selectStoredAction();
    // As stored, the enforcement choices are available with the same-hour, vocalists or
    // artist rule on and enforcing chosen; the album and title rules do not count here. The
    // switch then sets the page as it stands (on, any ticked rule makes them available).
    group_->setEnabled(
        !rulesWarn_->isChecked() &&
        (sameHour_.box->isChecked() || vocalists_.box->isChecked() || artist_.box->isChecked()));
    followSwitch(rulesOn);
    // The box may already show the switch's state: the page follows it all the same.
    RulesEnabled_Action();
}

// Compared first, so that an unchanged list is not set again and keeps its scroll position. Unlike
// on loading, an empty stored list empties the box here.
void RulesPage::pageShown() {
    const QString excluded = stored(SettingsIds::RulesExcludedCategories);
    if (excluded != exclude_->toPlainText()) exclude_->setPlainText(excluded);
}

// When the box already shows this state Qt emits nothing, so a change that began with this box
// does not run its handler a second time.
void RulesPage::followSwitch(bool on) { RulesEnabled_->setChecked(on); }

// A field that still has the focus at quit has not had its editingFinished yet; this saves what
// was typed in it.
void RulesPage::storeFields() {
    for (QLineEdit* field : {artist_.minutes, title_.minutes, album_.minutes, maleMax_, femaleMax_})
        storeField(field);
}

// Answers from the controls, so a number still being typed counts already. An empty field gives
// the number kept() finds: with nothing stored, 30 for minutes or 2 for vocalists.
QString RulesPage::shownSetting(SettingsIds::Id id) const {
    const auto box = [](const QCheckBox* b) { return onOff(b->isChecked()); };
    const auto field = [](const QLineEdit* f) { return f->text().isEmpty() ? kept(f) : f->text(); };
    switch (id) {
        case SettingsIds::ArtistSeparationOn:
            return box(artist_.box);
        case SettingsIds::ArtistSeparationMinutes:
            return field(artist_.minutes);
        case SettingsIds::TitleSeparationOn:
            return box(title_.box);
        case SettingsIds::TitleSeparationMinutes:
            return field(title_.minutes);
        case SettingsIds::AlbumSeparationOn:
            return box(album_.box);
        case SettingsIds::AlbumSeparationMinutes:
            return field(album_.minutes);
        case SettingsIds::RulesSameHour:
            return box(sameHour_.box);
        case SettingsIds::VocalistLimitOn:
            return box(vocalists_.box);
        case SettingsIds::MostMaleVocalists:
            return field(maleMax_);
        case SettingsIds::MostFemaleVocalists:
            return field(femaleMax_);
        // The words match those the radio button handlers store, so a reader gets the same form
        // from the page and from the store.
        case SettingsIds::RulesMode:
            return rulesPrevnet_->isChecked() ? QStringLiteral("prevent") : QStringLiteral("warn");
        case SettingsIds::RulesAction:
            // With neither of the other two ticked the answer is "movedown", the default action.
            return remove_->isChecked()    ? QStringLiteral("remove")
                   : replace_->isChecked() ? QStringLiteral("replace")
                                           : QStringLiteral("movedown");
        case SettingsIds::RulesExcludedCategories:
            return exclude_->toPlainText();
        // An id that has no control on this page.
        default:
            return stored(id);
    }
}

// A field's text goes to its setting unchecked: the field admits digits only. An emptied
// field holds no number: read as 0 it would separate nothing, or let no vocalist of a kind
// on air, so it takes back the number it had.
void RulesPage::storeField(QLineEdit* field) {
    // Nothing is stored in this case. Setting the text emits textChanged, so the warning of a
    // minutes field follows the number put back.
    if (field->text().isEmpty()) {
        field->setText(kept(field));
        return;
    }
    // The id comes from the field itself, which lets one function serve the five number fields.
    store(field->text(), field->property(kSettingId).value<qint64>());
}

QString RulesPage::kept(const QLineEdit* field) {
    // An empty stored text counts as nothing stored, so the first text stands in for it.
    const QString value = stored(field->property(kSettingId).value<qint64>());
    return value.isEmpty() ? field->property(kFirstText).toString() : value;
}

// Runs when a rule box changes, by click or on loading. It switches the rule's own fields, then
// the shared controls, then the warning, and stores the new state.
void RulesPage::ruleBox_Action(RuleBox& rule) {
    const bool on = rule.box->isChecked();
    for (QLineEdit* field : rule.fields) field->setEnabled(on);
    for (QLabel* label : rule.labels) setLabelActive(label, on);
    if (on) {
        // One ticked rule is enough for the shared controls. With artist and title ticked,
        // unticking artist leaves them available because title is still on; unticking title after
        // that dims them.
        setSharedControlsEnabled(true);
    } else if (!anyRuleOnBut(&rule)) {
        setSharedControlsEnabled(false);
    }
    // A rule without minutes leaves the warning as it stands.
    if (rule.minutes) {
        if (on)
            showWarningFor(rule.minutes);
        else
            warning_->setVisible(false);
    }
    // rule.id must be set before the handlers are connected, or the state would go to id 0.
    store(onOff(on), rule.id);
}

// Only availability changes here: the ignore list, the mode and the action keep their values while
// dimmed and show them again later.
void RulesPage::setSharedControlsEnabled(bool enabled) {
    setLabelActive(excludeText_, enabled);
    exclude_->setEnabled(enabled);
    excludeSet_->setEnabled(enabled);
    rulesWarn_->setEnabled(enabled);
    rulesPrevnet_->setEnabled(enabled);
    // Made available, the actions follow the choice to enforce; dimmed, they all go.
    if (!enabled || rulesPrevnet_->isChecked()) group_->setEnabled(enabled);
}

// Asks whether a rule other than `except` is ticked; null matches no rule, so then all five count.
// A box dimmed by the switch still counts if it is ticked.
bool RulesPage::anyRuleOnBut(const RuleBox* except) const {
    for (const RuleBox* rule : {&artist_, &title_, &album_, &sameHour_, &vocalists_})
        if (rule != except && rule->box->isChecked()) return true;
    return false;
}

void RulesPage::showWarningFor(const QLineEdit* minutes) {
    // 99 minutes hides the button, 100 shows it. The row handled last decides, as the button is
    // shared.
    warning_->setVisible(numberIn(minutes->text()) > 99);
}

// Turning the switch on wakes only what the ticked rules use; turning it off dims everything but
// this box. The ticks themselves stay, so switching off and on again brings back the same page.
void RulesPage::RulesEnabled_Action() {
    const bool on = RulesEnabled_->isChecked();
    // The main window's switch lights its button and menu item, notes the change in the play
    // log, stores it and runs a rules check; it does nothing when it is already in this state.
    Seam<AutomationSwitches>::get().setRulesEnabled(on);
    if (on) {
        // The boxes come first and without a condition, so that a rule can be ticked when none is
        // yet.
        for (RuleBox* rule : {&album_, &artist_, &title_, &sameHour_, &vocalists_})
            rule->box->setEnabled(true);
        // The same-hour rule is left out because it has no fields or labels to wake.
        for (RuleBox* rule : {&album_, &artist_, &title_, &vocalists_}) {
            if (!rule->box->isChecked()) continue;
            for (QLineEdit* field : rule->fields) field->setEnabled(true);
            for (QLabel* label : rule->labels) setLabelActive(label, true);
        }
        // With no rule ticked the shared controls stay dimmed until ruleBox_Action finds the first
        // one.
        if (anyRuleOnBut(nullptr)) setSharedControlsEnabled(true);
        return;
    }
    for (RuleBox* rule : ruleBoxes()) {
        rule->box->setEnabled(false);
        for (QLineEdit* field : rule->fields) field->setEnabled(false);
        for (QLabel* label : rule->labels) setLabelActive(label, false);
    }
    setSharedControlsEnabled(false);
}

void RulesPage::rulesWarn_Action() {
    // The signal also comes when this button loses its tick to the other one; that change belongs
    // to rulesPrevnet_Action.
    if (!rulesWarn_->isChecked()) return;
    group_->setEnabled(false);
    store(QStringLiteral("warn"), SettingsIds::RulesMode);
}

void RulesPage::rulesPrevnet_Action() {
    // Loading can tick this button while it is dimmed, when no rule is on. The actions must stay
    // dimmed then, and the stored mode needs no change.
    if (!rulesPrevnet_->isChecked() || !rulesPrevnet_->isEnabled()) return;
    group_->setEnabled(true);
    // Shows the stored action before the user can choose among the three.
    selectStoredAction();
    store(QStringLiteral("prevent"), SettingsIds::RulesMode);
}

// Ticks the button of the stored action, whatever its case: "Remove" finds remove_. An empty or
// unknown word gives moveDown_.
void RulesPage::selectStoredAction() {
    const QString action = stored(SettingsIds::RulesAction);
    QRadioButton* button = moveDown_;
    if (action.compare(QLatin1String("remove"), Qt::CaseInsensitive) == 0) button = remove_;
    if (action.compare(QLatin1String("replace"), Qt::CaseInsensitive) == 0) button = replace_;
    // If the tick moves, the button's handler stores its word again; if it is already there,
    // nothing is emitted.
    button->setChecked(true);
}

// Going from "movedown" to "remove" calls this once for each button, and only the call for remove_
// stores.
void RulesPage::action_Action(QRadioButton* button, const char* word) {
    if (button->isChecked()) store(QString::fromLatin1(word), SettingsIds::RulesAction);
}

void RulesPage::rulesminimimumartistseperationwarning_Action() {
    // sheetVisible() reports this flag, so it covers just the time the caution call takes.
    sheetVisible_ = true;
    dialogs_.caution(RulesEnabled_->window(), TR::TRRulesWarning(),
                     TR::TRSeparationTimeSetToExtremeValue(),
                     TR::TRSettingTheSeperationTimeTooHighMayCauseConflicts());
    sheetVisible_ = false;
}

void RulesPage::rulesExcludeCategoriesSet_Action() {
    // A refused administration login is a cancel: the list stays as it is.
    if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
    // The present list goes in with the call, and the answer replaces it whole.
    const QString chosen = dialogs_.chooseCategories(exclude_->window(), QStringLiteral("Rules"),
                                                     exclude_->toPlainText());
    // Cancelling has a word of its own because an empty answer is a real choice: it clears the
    // list and is stored.
    if (chosen == QLatin1String("*cancel")) return;
    exclude_->setPlainText(chosen);
    // A long list is shown from its first category.
    exclude_->verticalScrollBar()->setValue(0);
    store(chosen, SettingsIds::RulesExcludedCategories);
}

}  // namespace prefs
