/*
 * Measures a tempo from the user's taps, either in a modal dialog (getbpm) or tap by tap with the
 * window hidden (getBPMTapRealTime). Both feed tap_click, which turns the time between taps into
 * BPM samples in a; AverageBPM makes a trimmed mean of them. A bpmcount of -1 marks a series not
 * begun or cancelled, and getbpm passes it on as its result. Both ways share the one window in
 * theWindow, which is let go before its deferred deletion so that the next use builds a new one.
 */
#include "decks/BPMtap.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/TickClock.h"

namespace {

constexpr int kWidth = 255, kHeight = 233;
// Modal tapping ends by itself after this many taps (long mode: kLongTaps).
constexpr std::int64_t kTaps = 17, kLongTaps = 37;
// A real-time tap this many ticks after the previous one starts a new series (5 s).
constexpr std::int64_t kSeriesTicks = 300;
// A tap closer than this to the previous one is not counted (600 BPM).
constexpr double kShortestBeatMicroseconds = 100000;
constexpr double kMicrosecondsPerMinute = 60000000;

// Values that outlive the window: the starts of the spans of 2 to 5 beats, the last
// real-time tap, and the one instance.
std::array<double, 6> bpmtimermid{};
std::int64_t lastTapTicks = 0;
BPMtap* theWindow = nullptr;

std::function<double()>& microsecondSource() {
    static std::function<double()> source;
    return source;
}

double microseconds() {
    if (microsecondSource()) return microsecondSource()();
    // The clock starts at the first call, so the values mean nothing by themselves; only
    // differences between taps are used.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(clock.nsecsElapsed()) / 1000.0;
}

QLabel* label(QWidget* parent, int top, int height, int pixelSize, const QColor& colour,
              const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(0, top, kWidth, height);
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    if (pixelSize > 0) {
        QFont f = l->font();
        f.setPixelSize(pixelSize);
        l->setFont(f);
    }
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// The first occurrence of `what`, letter case ignored, replaced by `with`.
QString replaceFirst(QString text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.replace(at, what.size(), with);
}

QPushButton* pushButton(QWidget* parent, int left, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, 193, 80, 20);
    b->setAutoDefault(false);
    // Without focus on the buttons, the space bar and letters reach the dialog's keyPressEvent
    // instead of pressing a button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

BPMtap& BPMtap::instance() {
    if (!theWindow) theWindow = new BPMtap;
    return *theWindow;
}

BPMtap* BPMtap::existing() { return theWindow; }

BPMtap::BPMtap()
    : QDialog(nullptr, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      tap_(new ZuButtonMod::ZuButton(this)),
      // The instructions take the desktop's label colour: black would not read on the
      // program's dark windows.
      staticText1_(label(this, 9, 37, 0, QApplication::palette().color(QPalette::WindowText),
                         TR::TRClickTheTapButton())),
      bpmdis_(label(this, 53, 30, 30, QColor(0x6C, 0x6C, 0x6C), QStringLiteral("000"))),
      countdis_(label(this, 95, 21, 16, QColor(0xB2, 0xB2, 0xB2), QStringLiteral("0"))),
      bpmcancel_(pushButton(this, 43, TR::TRCancel())),
      bpmreset_(pushButton(this, 131, TR::TRReset())) {
    setWindowTitle(QStringLiteral("BPM Tapper"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    staticText1_->setWordWrap(true);
    // The instruction's lines are separated by a carriage return.
    staticText1_->setText(staticText1_->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    tap_->setGeometry(97, 115, 60, 55);
    tap_->setCaption(QStringLiteral("Tap"));
    tap_->Bold = true;
    tap_->pdf = QStringLiteral("iTap");
    tap_->darkMode = true;
    tap_->setFocusPolicy(Qt::NoFocus);
    connect(tap_, &ZuButtonMod::ZuButton::MouseDown, this,
            [this] { catchAll("BPMtap.tap.MouseDown", [this] { tap_click(true); }); });
    connect(bpmreset_, &QPushButton::clicked, this,
            [this] { catchAll("BPMtap.bpmreset.Action", [this] { bpmreset_click(); }); });
    connect(bpmcancel_, &QPushButton::clicked, this,
            [this] { catchAll("BPMtap.bpmcancel.Action", [this] { bpmcancel_click(); }); });
    setAutoFillBackground(true);
    colours_ = std::make_unique<SkinColor::ColorReceiverScope>(this);
    hide();
}

void BPMtap::PerformAction() {
    QPalette back = palette();
    back.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBarColor()));
    setPalette(back);
    update();
}

BPMtap::~BPMtap() {
    colours_.reset();
    // A newer window may already have taken the pointer by the time a deferred deletion runs, so
    // only its own entry is cleared.
    if (theWindow == this) theWindow = nullptr;
}

// Closing destroys the window (once its caller is done with it); the next use starts from a
// fresh one.
void BPMtap::closeEvent(QCloseEvent* event) {
    if (theWindow == this) theWindow = nullptr;
    deleteLater();
    QDialog::closeEvent(event);
}

double BPMtap::getbpm(QWidget* parent) {
    BPMtap& w = instance();
    w.bpmreset_click();
    w.longtap = false;
    if (parent) {
        // Passing the flags again keeps the dialog a window of its own; setParent without them
        // would embed it in the parent.
        w.setParent(parent, w.windowFlags());
        w.setWindowModality(Qt::WindowModal);
    }
    w.exec();
    // Gives -1 when cancelled or when accepted without a tap, and NaN when accepted after a single
    // tap, since one tap makes no interval.
    const double tempo = w.bpmcount == -1 ? -1 : w.AverageBPM();
    // Closed: the next use starts from a fresh window.
    if (theWindow == &w) theWindow = nullptr;
    w.deleteLater();
    return tempo;
}

double BPMtap::getBPMTapRealTime() {
    BPMtap& w = instance();
    w.hide();
    const std::int64_t now = platform::ticks();
    // After a long pause the old samples would mix two tempos, so the series starts over and this
    // tap, being the first, returns NaN.
    if (now > lastTapTicks + kSeriesTicks) {
        w.a.clear();
        w.bpmcount = -1;
    }
    lastTapTicks = now;
    w.tap_click(false);
    return w.AverageBPM();
}

void BPMtap::tap_click(bool closeWhenDone) {
    const double now = microseconds();
    // An ignored tap leaves bpmtimer alone, so the next interval still runs from the last counted
    // tap.
    if (bpmcount >= 1 && now - bpmtimer < kShortestBeatMicroseconds) return;
    if (bpmcount == -1) bpmcount = 0;
    ++bpmcount;
    if (bpmcount == 1) {
        bpmtimer = now;
        std::fill(bpmtimermid.begin(), bpmtimermid.end(), now);
    } else {
        a.push_back(kMicrosecondsPerMinute / (now - bpmtimer));
        bpmtimer = now;
        // Besides each single beat, spans of 2 to 5 beats are sampled, where an uneven tap weighs
        // less. A span of n ends at taps n + 1, 2n + 1 and so on: for n = 4 at taps 5, 9, 13 and
        // 17. With taps 500 ms apart, d is 2000000 and the sample is 30 * 4 = 120 BPM. Seventeen
        // taps give 16 + 8 + 5 + 4 + 3 = 36 samples.
        for (int n = 2; n <= 5; ++n) {
            if (bpmcount % n != 1) continue;
            const double d = now - bpmtimermid[std::size_t(n)];
            bpmtimermid[std::size_t(n)] = now;
            a.push_back(kMicrosecondsPerMinute / d * n);
        }
    }
    countdis_->setText(QString::number(bpmcount));
    if (bpmcount % 2 == 0) showTempo();
    if (closeWhenDone && bpmcount == (longtap ? kLongTaps : kTaps)) accept();
}

// Up to seven significant digits, cut to five characters: 123.45678 shows 123.4.
void BPMtap::showTempo() { bpmdis_->setText(QString::number(AverageBPM(), 'g', 7).left(5)); }

// Drops about a fifth of the samples at each end and averages the rest. For 36 samples, last is 35
// and k is 14, so indexes 7 to 28 count, 22 in all. An odd k drops one more at the top: 9 samples
// give k = 3 and indexes 1 to 6. The caller's vector is left sorted, which is why AverageBPM
// passes a copy.
double BPMtap::trimmedMean(std::vector<double>& samples) {
    if (samples.empty()) return std::numeric_limits<double>::quiet_NaN();
    const auto last = std::int64_t(samples.size()) - 1;
    const auto k = std::int64_t(double(last) * 0.4);
    std::sort(samples.begin(), samples.end());
    const auto lo = std::int64_t(double(k) / 2), hi = std::int64_t(double(last) - double(k) / 2);
    double sum = 0;
    for (std::int64_t i = lo; i <= hi; ++i) sum += samples[std::size_t(i)];
    return sum / double(hi - lo + 1);
}

double BPMtap::AverageBPM() const {
    std::vector<double> sorted = a;
    const double mean = trimmedMean(sorted);
    return std::isfinite(mean) ? mean : std::numeric_limits<double>::quiet_NaN();
}

// The span starts need no clearing here, because the first tap of a series sets them all. The long
// mode stays on.
void BPMtap::bpmreset_click() {
    countdis_->setText(QStringLiteral("0"));
    bpmdis_->setText(QStringLiteral("---"));
    a.clear();
    bpmcount = -1;
    setFocus();
}

void BPMtap::bpmcancel_click() {
    // Set before reject() so that getbpm, once exec() returns, sees the cancellation and not the
    // samples.
    bpmcount = -1;
    reject();
}

bool BPMtap::Event_KeyDown(const QString& key, int code, Qt::KeyboardModifiers modifiers) {
    // Command is Control; letters act in lower case only.
    if ((code == Qt::Key_Period || key == QLatin1String(".")) &&
        modifiers.testFlag(Qt::ControlModifier)) {
        bpmcancel_click();
    } else if (key == QLatin1String("t")) {
        // The T key is itself a tap, so the limit must be raised before tap_click compares the
        // count with it. Pressed as the 17th tap, it carries on to 37 instead of ending.
        longtap = true;
        staticText1_->setText(
            replaceFirst(replaceFirst(staticText1_->text(), TR::TRspacebar(), TR::TRTKey()),
                         QStringLiteral("17"), QStringLiteral("37")));
        tap_click(true);
    } else if (key == QLatin1String(" ")) {
        tap_click(true);
    } else if (code == Qt::Key_Return || code == Qt::Key_Enter || key == QLatin1String("y")) {
        accept();
    } else if (code == Qt::Key_Escape || key == QLatin1String("e") || key == QLatin1String("c")) {
        bpmcancel_click();
    } else if (key == QLatin1String("r")) {
        bpmreset_click();
    }
    return true;
}

void BPMtap::keyPressEvent(QKeyEvent* event) {
    catchAll("BPMtap.KeyDown",
             [&] { Event_KeyDown(event->text(), event->key(), event->modifiers()); });
    // Accepted whether or not the key did something, so no key travels on to the parent window.
    // QDialog's own handling is not called; Event_KeyDown deals with Return and Escape.
    event->accept();
}

void BPMtap::mousePressEvent(QMouseEvent* event) {
    setFocus();
    QDialog::mousePressEvent(event);
}

void BPMtap::setMicrosecondSourceForTesting(std::function<double()> source) {
    microsecondSource() = std::move(source);
}

void BPMtap::resetForTesting() {
    delete theWindow;
    theWindow = nullptr;
    bpmtimermid.fill(0);
    lastTapTicks = 0;
}
