#include "preferences/outputs/PlaybackTimingPage.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_time.h"
#include "platform/TickClock.h"
#include "preferences/PreferencePage.h"
#include "preferences/outputs/PlaybackTimingText.h"
#include "preferences/outputs/SecondsBox.h"
#include "preferences/outputs/TimingSlider.h"
#include "preferences/stext.h"

using namespace playbacktiming;

namespace {

constexpr int kTicksPerSecond = 60;
constexpr int kFadeOutDefault = 90;  // slider steps of 1/30 s: 3 s
constexpr int kFadeInDefault = 0;
constexpr int kAutoTrimDefault = 7;  // seconds
constexpr int kDuckingDefault = 128;

int whole(double value) { return int(encodedecode::truncatedWhole(value)); }

TimingSlider* slider(QWidget* parent, const char* name, int low, int high, int value, int page,
                     QRect at) {
    auto* s = new TimingSlider(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setSingleStep(1);
    s->setPageStep(page);
    s->setValue(value);
    s->setGeometry(at);
    return s;
}

SecondsBox* box(QWidget* parent, const char* name, int maxLength, const QString& text, QRect at,
                QChar decimalPoint = QLocale().decimalPoint().front()) {
    auto* b = new SecondsBox(text, decimalPoint, parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    b->setFont(prefs::smallSystemFont());
    b->setGeometry(at);
    return b;
}

QPushButton* defaultButton(QWidget* parent, const char* name, QRect at) {
    auto* b = new QPushButton(TR::TRDefault(), parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    return b;
}

// A label of the window's array `stext` (told apart by its index) at its place.
void stextAt(QWidget* parent, int index, const QString& text, QRect at) {
    auto* l = new prefs::stext(index, parent);
    l->setText(text);
    l->setGeometry(at);
}

// The ends of the ducking slider: "less" and "more" (fixed texts, in every language) say
// which way ducks the music more. Where a label's frame reaches over the slider, the slider
// stands in front and takes the clicks.
void duckingEnd(TimingSlider* bar, const char* name, const char* text, Qt::Alignment align,
                QRect at) {
    auto* label = new QLabel(QString::fromLatin1(text), bar->parentWidget());
    label->setObjectName(QLatin1String(name));
    label->setFont(prefs::smallSystemFont());
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(at);
    label->stackUnder(bar);
}

void write(const QString& value, SettingsIds::Id id) {
    encodedecode::resWrite(value, id, {}, true);
}

}  // namespace

PlaybackTimingPage::PlaybackTimingPage(PlaybackTimingValues values, QWidget* parent)
    : QWidget(parent), v_(values) {
    build();
    wire();
}

// Every control at its place in the page's designed area, in the page's focus order.
void PlaybackTimingPage::build() {
    resize(prefs::kContentWidth, prefs::kContentHeight);
    fadetimebox_ = box(this, "fadetimebox", 4, QStringLiteral("3.0"), {268, 21, 33, 19});
    segspeedbar_ = slider(this, "segspeedbar", 6, 600, kFadeOutDefault, 10, {154, 51, 205, 16});
    fadeDefaultButt_ = defaultButton(this, "fadeDefaultButt", {369, 42, 72, 20});
    fadeinbox_ = box(this, "fadeinbox", 4, QStringLiteral("0.0"), {268, 76, 33, 19});
    fadeinbar_ = slider(this, "fadeinbar", 0, 600, kFadeInDefault, 10, {154, 106, 205, 16});
    fadeindef_ = defaultButton(this, "fadeindef", {369, 97, 72, 20});
    // Read with a period everywhere.
    autotrimbox_ = box(this, "autotrimbox", 2, QStringLiteral("7"), {268, 131, 33, 19}, u'.');
    autotrimbar_ = slider(this, "autotrimbar", 0, 60, kAutoTrimDefault, 5, {154, 161, 205, 16});
    autotrimdefault_ = defaultButton(this, "autotrimdefault", {369, 152, 72, 20});
    attbar_ = slider(this, "attbar", 0, 256, kDuckingDefault, 50, {186, 216, 134, 16});
    attdefault_ = defaultButton(this, "attdefault", {369, 207, 72, 20});
    // The captions and units are members of the window's label array, by their indexes.
    stextAt(this, 10, TR::TRFadeOutSpeed_col(), {156, 20, 110, 20});
    stextAt(this, 11, TR::TRseconds(), {306, 20, 90, 20});
    stextAt(this, 15, TR::TRFadeInSpeed_col(), {156, 75, 110, 20});
    stextAt(this, 17, TR::TRseconds(), {306, 75, 90, 20});
    stextAt(this, 16, TR::TRMicOnAttenuation_col(), {156, 185, 202, 20});
    stextAt(this, 12, TR::TRAutoSegTrim_col(), {156, 130, 110, 20});
    stextAt(this, 13, TR::TRseconds(), {306, 130, 90, 20});
    duckingEnd(attbar_, "MicDuckingLessLabel", "less", Qt::AlignLeft, {156, 207, 34, 20});
    duckingEnd(attbar_, "MicDuckingMoreLabel", "more", Qt::AlignRight, {322, 207, 34, 20});
}

void PlaybackTimingPage::place(QWidget* control, const QRect& at) {
    control->setParent(this);
    control->setGeometry(at);
    control->show();
}

void PlaybackTimingPage::wire() {
    auto onValue = [this](TimingSlider* s, const char* name,
                          void (PlaybackTimingPage::*handler)()) {
        connect(s, &QSlider::valueChanged, this,
                [this, name, handler] { catchAll(name, [&] { (this->*handler)(); }); });
    };
    onValue(segspeedbar_, "zaRorur.segspeedbar.ValueChanged",
            &PlaybackTimingPage::segspeedbar_ValueChanged);
    onValue(fadeinbar_, "zaRorur.fadeinbar.ValueChanged",
            &PlaybackTimingPage::fadeinbar_ValueChanged);
    onValue(autotrimbar_, "zaRorur.autotrimbar.ValueChanged",
            &PlaybackTimingPage::autotrimbar_ValueChanged);
    onValue(attbar_, "zaRorur.attbar.ValueChanged", &PlaybackTimingPage::attbar_ValueChanged);

    connect(fadetimebox_, &SecondsBox::committed, this,
            [this] { catchAll("zaRorur.fadetimebox.LostFocus", [this] { fadeOutCommit(); }); });
    connect(fadeinbox_, &SecondsBox::committed, this, [this](bool byReturn) {
        catchAll("zaRorur.fadeinbox.LostFocus", [&] { fadeInCommit(byReturn); });
    });
    connect(autotrimbox_, &SecondsBox::committed, this,
            [this] { catchAll("zaRorur.autotrimbox.LostFocus", [this] { autoTrimCommit(); }); });

    auto onDefault = [this](QPushButton* b, TimingSlider* s, int value, const char* name) {
        connect(b, &QPushButton::clicked, this,
                [s, value, name] { catchAll(name, [&] { s->setValue(value); }); });
    };
    onDefault(fadeDefaultButt_, segspeedbar_, kFadeOutDefault, "zaRorur.fadeDefaultButt.Action");
    onDefault(fadeindef_, fadeinbar_, kFadeInDefault, "zaRorur.fadeindef.Action");
    onDefault(autotrimdefault_, autotrimbar_, kAutoTrimDefault, "zaRorur.autotrimdefault.Action");
    onDefault(attdefault_, attbar_, kDuckingDefault, "zaRorur.attdefault.Action");
}

void PlaybackTimingPage::load() {
    catchAll("zaRorur.TabPanel1.Change", [this] {
        segspeedbar_->setValue(whole(v_.segspeed / 2.0));
        fadeinbar_->setValue(whole(v_.globalfadein / 2));
        attbar_->setValue(v_.micatten);
        autotrimbar_->setValue(whole(v_.autotrim));
    });
}

// The slider keeps 0.2 s to 20 s; its change handling writes the normalised text.
void PlaybackTimingPage::fadeOutCommit() {
    const double seconds = std::max(0.0, std::min(20.0, readLocaleSeconds(fadetimebox_->text())));
    segspeedbar_->setValue(whole(seconds * kTicksPerSecond / 2));
}

// A fade-in under the threshold is none: under 0.2 s on leaving the field, under 1 s when
// confirmed with the carriage return.
void PlaybackTimingPage::fadeInCommit(bool byReturn) {
    double seconds = readLocaleSeconds(fadeinbox_->text());
    if (seconds < (byReturn ? 1.0 : 0.2)) seconds = 0;
    seconds = std::min(20.0, seconds);
    fadeinbar_->setValue(whole(seconds * kTicksPerSecond / 2));
}

void PlaybackTimingPage::autoTrimCommit() {
    double seconds = readPlainNumber(autotrimbox_->text());
    if (seconds < 1) seconds = 0;
    seconds = std::min(60.0, seconds);
    v_.autotrim = seconds;
    autotrimbox_->setText(plainDecimal(seconds));
    autotrimbar_->setValue(whole(seconds));
    save();
}

// The fade-out length is a length of its own: the fade-ins running now end where they did.
void PlaybackTimingPage::segspeedbar_ValueChanged() {
    v_.segspeed = 2 * segspeedbar_->value();
    fadetimebox_->setText(tenths(double(v_.segspeed) / kTicksPerSecond));
    save();
}

// A running fade-in (its end still ahead) ends later or sooner by the change of length; an
// ended one stays ended.
void PlaybackTimingPage::fadeinbar_ValueChanged() {
    const double before = v_.globalfadein;
    v_.globalfadein = 2.0 * fadeinbar_->value();
    const std::int64_t now = platform::ticks();
    for (std::size_t i = 1; i <= 4; ++i) {
        int& mark = v_.fadeinmark[i];
        if (mark > now) mark = whole(mark - before + v_.globalfadein);
    }
    fadeinbox_->setText(tenths(v_.globalfadein > 0 ? v_.globalfadein / kTicksPerSecond : 0));
    save();
}

void PlaybackTimingPage::autotrimbar_ValueChanged() {
    v_.autotrim = autotrimbar_->value();
    autotrimbox_->setText(plainDecimal(v_.autotrim));
    save();
}

void PlaybackTimingPage::attbar_ValueChanged() {
    v_.micatten = attbar_->value();
    save();
}

// Stored as the quit sequence stores them, so either writer reads back the same.
void PlaybackTimingPage::save() const {
    write(QString::number(double(v_.segspeed) / kTicksPerSecond, 'f', 1),
          SettingsIds::SegueFadeLength);
    write(QString::number(v_.globalfadein / kTicksPerSecond, 'f', 1), SettingsIds::FadeInLength);
    write(QString::number(v_.micatten), SettingsIds::MicAttenuation);
    write(QString::number(v_.autotrim, 'g', 17), SettingsIds::AutoTrimLevel);
}
