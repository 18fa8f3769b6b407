#include "preferences/outputs/PlaybackTimingPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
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

TimingSlider* slider(QWidget* parent, int low, int high, int value, int page) {
    auto* s = new TimingSlider(parent);
    s->setRange(low, high);
    s->setSingleStep(1);
    s->setPageStep(page);
    s->setValue(value);
    return s;
}

SecondsBox* box(QWidget* parent, int maxLength, const QString& text,
                QChar decimalPoint = QLocale().decimalPoint().front()) {
    auto* b = new SecondsBox(text, decimalPoint, parent);
    b->setMaxLength(maxLength);
    b->setFont(prefs::smallSystemFont());
    return b;
}

// The ducking slider between "less" and "more" (fixed texts, in every language), which say
// which way ducks the music more.
QWidget* duckingEnds(TimingSlider* bar) {
    auto* ends = new QWidget(bar->parentWidget());
    auto* line = new QHBoxLayout(ends);
    line->setContentsMargins(0, 0, 0, 0);
    auto end = [ends](const char* name, const char* text, Qt::Alignment align) {
        auto* label = new QLabel(QString::fromLatin1(text), ends);
        label->setObjectName(QLatin1String(name));
        label->setFont(prefs::smallSystemFont());
        label->setAlignment(align | Qt::AlignVCenter);
        return label;
    };
    line->addWidget(end("MicDuckingLessLabel", "less", Qt::AlignLeft));
    bar->setParent(ends);
    line->addWidget(bar, 1);
    line->addWidget(end("MicDuckingMoreLabel", "more", Qt::AlignRight));
    return ends;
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

void PlaybackTimingPage::build() {
    fadetimebox_ = box(this, 4, QStringLiteral("3.0"));
    segspeedbar_ = slider(this, 6, 600, kFadeOutDefault, 10);
    fadeDefaultButt_ = new QPushButton(TR::TRDefault(), this);
    fadeinbox_ = box(this, 4, QStringLiteral("0.0"));
    fadeinbar_ = slider(this, 0, 600, kFadeInDefault, 10);
    fadeindef_ = new QPushButton(TR::TRDefault(), this);
    autotrimbox_ = box(this, 2, QStringLiteral("7"), u'.');  // read with a period everywhere
    autotrimbar_ = slider(this, 0, 60, kAutoTrimDefault, 5);
    autotrimdefault_ = new QPushButton(TR::TRDefault(), this);
    attbar_ = slider(this, 0, 256, kDuckingDefault, 50);
    attdefault_ = new QPushButton(TR::TRDefault(), this);

    auto* grid = new QGridLayout(this);
    // The captions and units are members of the window's label array, by their indexes.
    auto label = [this](int index, const QString& text) {
        auto* l = new prefs::stext(index, this);
        l->setText(text);
        return l;
    };
    auto row = [&](int at, int caption, const QString& text, QWidget* field, int unit, QWidget* bar,
                   QWidget* reset) {
        grid->addWidget(label(caption, text), at, 0);
        if (field) {
            grid->addWidget(field, at, 1);
            grid->addWidget(label(unit, TR::TRseconds()), at, 2);
        }
        grid->addWidget(bar, at, 3);
        grid->addWidget(reset, at, 4);
    };
    row(0, 10, TR::TRFadeOutSpeed_col(), fadetimebox_, 11, segspeedbar_, fadeDefaultButt_);
    row(1, 15, TR::TRFadeInSpeed_col(), fadeinbox_, 17, fadeinbar_, fadeindef_);
    row(2, 12, TR::TRAutoSegTrim_col(), autotrimbox_, 13, autotrimbar_, autotrimdefault_);
    row(3, 16, TR::TRMicOnAttenuation_col(), nullptr, 0, duckingEnds(attbar_), attdefault_);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
}

void PlaybackTimingPage::addRows(QWidget* rows) {
    rows->setParent(this);
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(rows, added_ + 4, 0, 1, 5);
    ++added_;
    grid->setRowStretch(4 + added_ - 1, 0);
    grid->setRowStretch(4 + added_, 1);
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
