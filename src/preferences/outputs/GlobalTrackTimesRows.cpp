/*
 * Pairs two check boxes with two time fields, turns their texts into seconds and passes the state
 * to GlobalTrackTimesHost. Ticks, typing, Return and loss of focus all end in the two Update
 * methods, which remember the last text that held a digit and its value. The constructor calls
 * wire() after build(), so the initial texts reach neither the host nor the settings. restore()
 * sends the stored values through the same controls and then calls both Update methods itself.
 */
#include "preferences/outputs/GlobalTrackTimesRows.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "preferences/PreferencePage.h"

namespace {

// The number at the start of a text, 0 when it does not begin with one.
int leadingNumber(const QString& text) {
    // Stops at the first character that is no digit, so "1:" gives 1. digitValue() covers the same
    // Unicode digits that isDigit() lets through.
    int value = 0;
    for (QChar c : text) {
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// A time field with no digit left in it (": " once emptied) holds no time at all.
bool holdsATime(const QString& text) {
    // The mask's colon remains in an emptied field, so a test with isEmpty() would not notice it.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

void store(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

QLineEdit* timeField(QWidget* parent, const char* name, const QString& text) {
    auto* field = new myEditField(parent);
    field->setObjectName(QLatin1String(name));
    // Two digits, a fixed colon, two digits, typed over in place.
    field->setInputMask(QStringLiteral("99:99"));
    field->setText(text);
    // Matches the boxes, which start unticked; boxChanged() enables the field with its box.
    field->setEnabled(false);
    return field;
}

}  // namespace

GlobalTrackTimesRows::GlobalTrackTimesRows(GlobalTrackTimesHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
    build();
    wire();
}

double GlobalTrackTimesRows::seconds(const QString& text) {
    // Goes by position and does not look for the colon. The largest text the mask admits, "99:99",
    // gives 99 * 60 + 99 = 6039.
    return leadingNumber(text.left(2)) * 60.0 + leadingNumber(text.right(2));
}

void GlobalTrackTimesRows::build() {
    playbackGlobalCueinTimeEnabled_ = new QCheckBox(TR::TRGlobalTrackStartTime_col(), this);
    playbackGlobalCueinTimeEnabled_->setObjectName(
        QStringLiteral("playbackGlobalCueinTimeEnabled"));
    playbackGlobalCueinTimeEnabled_->setToolTip(
        prefs::toolTipLines(TR::TRGlobalTrackStartTime_help()));
    playbackGlobalCueinTime_ = timeField(this, "playbackGlobalCueinTime", QStringLiteral("00:50"));
    playbackRestrictSongLengthEnabled_ = new QCheckBox(TR::TRGlobalTrackEndTime_col(), this);
    playbackRestrictSongLengthEnabled_->setObjectName(
        QStringLiteral("playbackRestrictSongLengthEnabled"));
    playbackRestrictSongLengthEnabled_->setToolTip(
        prefs::toolTipLines(TR::TRGlobalTrackEndTime_help()));
    playbackRestrictSongLengthTime_ =
        timeField(this, "playbackRestrictSongLengthTime", QStringLiteral("02:30"));
    // Seeded by hand because textChanged is not connected yet. Without this, a field emptied
    // before any other edit would have no earlier text to return to.
    startText_ = playbackGlobalCueinTime_->text();
    endText_ = playbackRestrictSongLengthTime_->text();
    GlobalStartEndWarning_ = new QLabel(
        QStringLiteral("Warning! The Global Start/End Time settings affect the start and end "
                       "time of every track played."),
        this);
    GlobalStartEndWarning_->setObjectName(QStringLiteral("GlobalStartEndWarning"));
    GlobalStartEndWarning_->setWordWrap(true);
    GlobalStartEndWarning_->setFont(prefs::smallSystemFont());
    GlobalStartEndWarning_->setStyleSheet(QStringLiteral("color: rgb(222, 0, 0);"));
    GlobalStartEndWarning_->hide();

    // Each at its place on the page (kFrame's corner is the rows' own origin).
    const QPoint origin = kFrame.topLeft();
    const std::pair<QWidget*, QRect> places[] = {
        {playbackGlobalCueinTimeEnabled_, {157, 261, 177, 20}},
        {playbackGlobalCueinTime_, {335, 260, 46, 22}},
        {playbackRestrictSongLengthEnabled_, {157, 289, 177, 20}},
        {playbackRestrictSongLengthTime_, {335, 288, 46, 22}},
        {GlobalStartEndWarning_, {395, 263, 181, 44}}};
    // The table holds page coordinates, the children need the rows' own: the start field's (335,
    // 260) becomes (178, 0).
    for (const auto& [control, at] : places) control->setGeometry(at.translated(-origin));
    resize(kFrame.size());
}

void GlobalTrackTimesRows::wire() {
    connect(playbackRestrictSongLengthEnabled_, &QCheckBox::toggled, this,
            [this] { catchAll("App.UnhandledException", [this] { boxChanged(true); }); });
    connect(playbackGlobalCueinTimeEnabled_, &QCheckBox::toggled, this,
            [this] { catchAll("App.UnhandledException", [this] { boxChanged(false); }); });
    // Typing passes false: the host learns the text at once, but the decks' segue points do not
    // follow a half-typed time.
    connect(playbackRestrictSongLengthTime_, &QLineEdit::textChanged, this,
            [this] { playbackRestrictSongLengthUpdate(false); });
    connect(playbackGlobalCueinTime_, &QLineEdit::textChanged, this,
            [this] { playbackGlobalCueinTimeUpdate(); });
    // Return applies; the focus leaving stores the text and applies.
    connect(playbackRestrictSongLengthTime_, &QLineEdit::returnPressed, this,
            [this] { playbackRestrictSongLengthUpdate(true); });
    connect(playbackGlobalCueinTime_, &QLineEdit::returnPressed, this,
            [this] { playbackGlobalCueinTimeUpdate(); });
    // With an input mask, QLineEdit holds back returnPressed and editingFinished while the text is
    // incomplete. The focus-out event comes for any text, so storing hangs on that.
    playbackRestrictSongLengthTime_->installEventFilter(this);
    playbackGlobalCueinTime_->installEventFilter(this);
}

bool GlobalTrackTimesRows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        catchAll("App.UnhandledException", [&] {
            if (watched == playbackRestrictSongLengthTime_) {
                // Comes before the store, or an emptied field would be saved as a bare colon. Its
                // setText() also fires textChanged, which runs the Update method once with false
                // before the applying call below.
                restoreIfEmptied(playbackRestrictSongLengthTime_, endText_);
                store(playbackRestrictSongLengthTime_->text(), SettingsIds::TrackLengthLimit);
                playbackRestrictSongLengthUpdate(true);
            } else if (watched == playbackGlobalCueinTime_) {
                restoreIfEmptied(playbackGlobalCueinTime_, startText_);
                store(playbackGlobalCueinTime_->text(), SettingsIds::GlobalCueinTime);
                playbackGlobalCueinTimeUpdate();
            }
        });
    }
    // The event is passed on, not consumed, so the field still does its own focus-out work.
    return QWidget::eventFilter(watched, event);
}

void GlobalTrackTimesRows::restoreIfEmptied(QLineEdit* field, const QString& lastText) {
    if (!holdsATime(field->text())) field->setText(lastText);
}

// Serves both rows; `end` picks the box, field and setting of the end time, otherwise those of the
// start time. toggled comes after the box has changed, so isChecked() is already the new state.
void GlobalTrackTimesRows::boxChanged(bool end) {
    QCheckBox* box = end ? playbackRestrictSongLengthEnabled_ : playbackGlobalCueinTimeEnabled_;
    QCheckBox* other = end ? playbackGlobalCueinTimeEnabled_ : playbackRestrictSongLengthEnabled_;
    QLineEdit* field = end ? playbackRestrictSongLengthTime_ : playbackGlobalCueinTime_;
    const bool on = box->isChecked();
    field->setEnabled(on);
    // The warning belongs to both rows: unticking one leaves it showing while the other is ticked.
    GlobalStartEndWarning_->setVisible(on || other->isChecked());
    store(on ? QStringLiteral("1") : QStringLiteral("0"),
          end ? SettingsIds::TrackLengthLimitOn : SettingsIds::GlobalCueinOn);
    // Only the end time has an apply step, since applyLimit() carries nothing but the end limit.
    // Unticking needs it too: applyLimit() with false is what removes the decks' overrides.
    if (end)
        playbackRestrictSongLengthUpdate(true);
    else
        playbackGlobalCueinTimeUpdate();
}

void GlobalTrackTimesRows::playbackRestrictSongLengthUpdate(bool apply) {
    catchAll("zaRorur.playbackRestrictSongLengthUpdate", [&] {
        const QString text = playbackRestrictSongLengthTime_->text();
        // Emptied while typing: the time in force stays until a digit comes.
        if (!holdsATime(text)) return;
        endText_ = text;
        endValue_ = seconds(text);
        const bool on = playbackRestrictSongLengthEnabled_->isChecked();
        // The host gets the text as it stands in the field, while applyLimit() gets the parsed
        // seconds, 150 for "02:30".
        host_.setEndTime(on, text);
        if (apply) host_.applyLimit(on, endValue_);
    });
}

void GlobalTrackTimesRows::playbackGlobalCueinTimeUpdate() {
    catchAll("zaRorur.playbackGlobalCueinTimeUpdate", [&] {
        const QString text = playbackGlobalCueinTime_->text();
        if (!holdsATime(text)) return;
        startText_ = text;
        startValue_ = seconds(text);
        host_.setStartTime(playbackGlobalCueinTimeEnabled_->isChecked(), text);
    });
}

void GlobalTrackTimesRows::restore() {
    auto read = [](SettingsIds::Id id) { return encodedecode::resRead(id); };
    // An empty setting leaves the field's built-in text, here "02:30".
    if (const QString t = read(SettingsIds::TrackLengthLimit); !t.isEmpty())
        playbackRestrictSongLengthTime_->setText(t);
    if (const QString t = read(SettingsIds::GlobalCueinTime); !t.isEmpty())
        playbackGlobalCueinTime_->setText(t);
    // The boxes follow the texts because ticking applies at once: ticked first, the end box would
    // put the built-in 02:30 on the decks before the stored time arrived.
    playbackRestrictSongLengthEnabled_->setChecked(read(SettingsIds::TrackLengthLimitOn) ==
                                                   QLatin1String("1"));
    playbackGlobalCueinTimeEnabled_->setChecked(read(SettingsIds::GlobalCueinOn) ==
                                                QLatin1String("1"));
    // Unticked boxes still tell the window the texts in force.
    playbackRestrictSongLengthUpdate(false);
    playbackGlobalCueinTimeUpdate();
}
