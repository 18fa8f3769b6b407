/*
 * Builds and runs the compact deck: three text lines, two clock labels, the transport buttons and
 * the position knob, on a plate it paints itself. Presses and knob moves go out through host_, and
 * the handlers do nothing while it is null. In the other direction the main window calls
 * updateTime(), showPlaying(), trackStarted() and the setters. Two keys, timerRemainDelay and
 * timerIntroDelay, link the parts: setting one to a value the clock never gives forces the labels
 * to be written at the next updateTime(). The play button's icon doubles as the record of whether
 * the deck plays.
 */
#include "mainwindow/compactdeck/cControllerMini.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/ClickTicks.h"
#include "controls/HeldButtonRepeat.h"
#include "controls/SkinColor.h"
#include "controls/ZuButton.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuMonoLabel.h"
#include "controls/ZuTextScroll.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "mainwindow/compactdeck/CompactDeckHost.h"
#include "mainwindow/compactdeck/CompactDeckSeek.h"

using ZuButtonMod::ZuButton;

namespace {

using Locks = AnchorLayout::Locks;
constexpr Locks kLeftBottom = AnchorLayout::Left | AnchorLayout::Bottom;
constexpr Locks kRightTop = AnchorLayout::Right | AnchorLayout::Top;
constexpr Locks kRightBottom = AnchorLayout::Right | AnchorLayout::Bottom;

QFont systemFont(int points, bool bold) {
    QFont font;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

}  // namespace

cControllerMini::cControllerMini(QWidget* parent) : ContainerScaler(parent) {
    // Its own look: a plate it paints, no focus ring; the main window turns the focus on.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    // Tracking delivers moves without a button held, which mouseMoveEvent() needs to clear the
    // tips.
    setMouseTracking(true);
    resize(kDesignWidth, kDesignHeight);
    // The order matters: the controls must exist before they are opened or connected, and changes
    // made while opening them reach no handler, as none is connected yet. recordDesign() comes
    // last, when the children have their design places and text sizes.
    CreateControls();
    openControls();
    connectHandlers();
    recordDesign();
}

cControllerMini::~cControllerMini() = default;

// The controls at their design places, in their creation order (which is their tab order).
void cControllerMini::CreateControls() {
    // The size goes into the line's own textsize field, not a QFont; designTextSize() and
    // applyTextSize() work on that same field.
    const auto line = [this](int top, int height, int points, bool bold) {
        auto* l = new TextLine(this);
        l->setGeometry(53, top, 332, height);
        l->textfont = QStringLiteral("System");
        l->textsize = points;
        l->bold = bold;
        setLocks(l, kLeftBottom);
        return l;
    };
    const auto button = [this](int left, int top, int width, int height, const char* icon) {
        auto* b = new ZuButton(this);
        b->setGeometry(left, top, width, height);
        b->drawCaption = false;
        b->pdf = QString::fromLatin1(icon);
        setLocks(b, kRightTop);
        return b;
    };
    const auto clock = [this](int left, int top, int height, int size) {
        auto* c = new ClockLabel(this);
        c->setGeometry(left, top, 88, height);
        c->setTextSize(size);
        c->useGlobalColor = true;
        setLocks(c, kRightTop);
        return c;
    };
    now_playing_ = line(3, 15, 13, true);
    playcurend_ = button(568, 7, 20, 16, "iPlayEnd");
    // Starts with the pause icon, so showsPlaying() is true until showPlaying(false) is called.
    playpausecur_ = button(494, 7, 20, 16, kPauseIcon);
    time_ = clock(401, 6, 27, 25);
    introtext_ = new SkinColor::ZuLabelColor(this);
    introtext_->setText(TR::TRIntro());
    introtext_->setGeometry(440, 14, 40, 15);
    introtext_->setFont(systemFont(11, false));
    introtext_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    introtext_->setAutoFillBackground(true);
    introtext_->setWordWrap(false);
    introtext_->setTextInteractionFlags(Qt::NoTextInteraction);
    setLocks(introtext_, kRightTop);
    now_playing2_ = line(18, 15, 13, true);
    fastforward_ = button(542, 4, 25, 22, "iFastForward");
    rewind_ = button(514, 4, 25, 22, "iRewind");
    albumbpm_ = line(33, 13, 11, false);
    CurrentPos_ = new ZuKnob(this);
    CurrentPos_->setGeometry(493, 27, 98, 16);
    CurrentPos_->showProgress = true;
    // Hidden until trackStarted() gives it a range and shows it with the rest of the transport.
    CurrentPos_->hide();
    setLocks(CurrentPos_, kRightBottom);
    smalltime_ = clock(402, 33, 15, 13);
}

// What the controls do when they open: the knob's icon and border, the caption in lower
// case, the theme colours.
void cControllerMini::openControls() {
    CurrentPos_->pdf = QStringLiteral("iKnob");
    CurrentPos_->hasBorder = true;
    introtext_->setText(TR::TRIntro().toLower());
    introtext_->Open();
}

void cControllerMini::connectHandlers() {
    // The lines cover much of the plate, so a press on them is forwarded like one on the panel.
    // Their signal brings no event here, so the press counts as not contextual and its time comes
    // from clickticks. The event filter is there for the tips.
    for (TextLine* l : {now_playing_, now_playing2_, albumbpm_}) {
        l->installEventFilter(this);
        connect(l, &TextLine::MouseDown, this, [this] {
            catchAll("form1.DeckMiniMouseClick", [this] {
                if (host_) host_->DeckMiniMouseClick(false, clickticks::lastPress());
            });
        });
    }
    // host_ is read inside the handler, at the press and not at the connection, so the controls
    // can be wired before there is a host. catchAll() stands inside each slot because an exception
    // must not pass through Qt's event handling.
    connect(playpausecur_, &ZuButton::MouseDown, this, [this] {
        catchAll("form1.PlayPauseBreak", [this] {
            if (host_) host_->PlayPauseBreak();
        });
    });
    connect(playcurend_, &ZuButton::MouseDown, this, [this] {
        catchAll("form1.playcurend_click", [this] {
            if (host_) host_->playcurend_click();
        });
    });
    new HeldButtonRepeat(fastforward_, "form1.fastforward_click", [this] {
        if (host_) host_->fastforward_click();
    });
    new HeldButtonRepeat(rewind_, "form1.rewind_click", [this] {
        if (host_) host_->rewind_click();
    });
    // Both clocks lead to the same handler: a press on either one swaps the two times.
    connect(time_, &ClockLabel::MouseDown, this,
            [this] { catchAll("cControllerMini.time.MouseDown", [this] { time_MouseDown(); }); });
    connect(smalltime_, &ClockLabel::MouseDown, this, [this] {
        catchAll("cControllerMini.smalltime.MouseDown", [this] { time_MouseDown(); });
    });
    connect(CurrentPos_, &ZuKnob::ValueChanged, this, [this] {
        catchAll("cControllerMini.CurrentPos.ValueChanged", [this] { CurrentPos_ValueChanged(); });
    });
}

// ---- Text sizes: the lines in whole points, the clocks in their own whole units ----

int cControllerMini::designTextSize(QWidget* child) const {
    // Lines and clocks keep their sizes outside the widget font, so the base class is asked only
    // about the other children, such as the intro caption.
    if (auto* l = qobject_cast<TextLine*>(child)) return l->textsize;
    if (auto* c = qobject_cast<ClockLabel*>(child)) return c->textSize();
    return ContainerScaler::designTextSize(child);
}

void cControllerMini::applyTextSize(QWidget* child, double size) {
    if (auto* l = qobject_cast<TextLine*>(child)) {
        // Truncated, with a floor of one point: 13 points scaled by 1.5 give 19.5 and become 19,
        // and a very small scale cannot reach 0.
        l->textsize = std::max(1, static_cast<int>(std::trunc(size)));
    } else if (auto* c = qobject_cast<ClockLabel*>(child)) {
        c->setTextSize(static_cast<int>(std::trunc(size)));
    } else {
        ContainerScaler::applyTextSize(child, size);
    }
}

// Each line decides anew, at its new width, whether its text must scroll.
void cControllerMini::Resized() {
    for (TextLine* l : {now_playing_, now_playing2_, albumbpm_}) l->setText(l->text());
}

// ---- Painting ----

void cControllerMini::paintEvent(QPaintEvent*) {
    catchAll("cControllerMini.Paint", [this] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The look follows the window's focus code, not hasFocus(), so the code must be set before
        // a repaint.
        const bool focused = host_ && host_->focusCode() == 3;
        const QColor fill = SkinColor::toQColor(focused ? SkinColor::GlobalBarColor()
                                                        : SkinColor::GlobalBackColor());
        const QColor frame = SkinColor::toQColor(focused ? SkinColor::GlobalBorderColor()
                                                         : SkinColor::GlobalBarColor());
        // The plate is inset by half of this width below, because a pen is drawn centred on its
        // path: a 2 pixel frame inset by 1 ends exactly at the widget's edge and is not cut off.
        const int pen = focused ? 2 : 1;
        // Corner arcs 16 wide and high: a radius of 8.
        const QRectF plate = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(plate, 8, 8);
        p.setPen(QPen(frame, pen));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate, 8, 8);
    });
}

// The children have shown (and taken the theme's colour, the first time) before the deck's
// own show event comes.
void cControllerMini::showEvent(QShowEvent* event) {
    ContainerScaler::showEvent(event);
    catchAll("cControllerMini.Shown", [this] { applyTextColours(); });
}

// ---- Pointer and focus ----

void cControllerMini::mousePressEvent(QMouseEvent* event) {
    // The panel keeps the press.
    event->accept();
    catchAll("form1.DeckMiniMouseClick", [&] {
        // On macOS, Qt reports the Control key as MetaModifier, and ControlModifier means Command.
        const bool contextual = event->button() == Qt::RightButton ||
                                (event->modifiers() & Qt::MetaModifier);  // Control-click
        if (host_) host_->DeckMiniMouseClick(contextual, clickticks::of(*event));
    });
}

// The tip belongs to the whole deck, so it would also appear over the clocks and buttons. It is
// cleared once the pointer is right of the large clock's left edge; entering a line sets it again.
void cControllerMini::mouseMoveEvent(QMouseEvent* event) {
    // No tips over the time column and the buttons.
    if (time_->x() < event->position().x() && !toolTip().isEmpty()) setToolTip(QString());
    ContainerScaler::mouseMoveEvent(event);
}

// Fetches the tip anew each time the pointer enters a line, so it fits the track playing then. The
// event is only watched: the base class decides whether it goes on to the line.
bool cControllerMini::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter &&
        (watched == now_playing_ || watched == now_playing2_ || watched == albumbpm_))
        showTips();
    return ContainerScaler::eventFilter(watched, event);
}

void cControllerMini::focusInEvent(QFocusEvent* event) {
    ContainerScaler::focusInEvent(event);
    catchAll("cControllerMini.GotFocus", [this] {
        if (!host_) return;
        // The selection and the focus code come first, since painting reads the code and the
        // buttons are to follow the new selection. repaint() draws at once, before
        // refreshButtons() runs.
        host_->selectPlayingRecord();
        host_->setFocusCode(3);
        repaint();  // the focused look
        host_->refreshButtons();
    });
}

void cControllerMini::focusOutEvent(QFocusEvent* event) {
    ContainerScaler::focusOutEvent(event);
    catchAll("cControllerMini.LostFocus", [this] {
        // Only the focus code is given back; the playing record stays selected. The plate is
        // redrawn at the next paint, after the code is 0.
        if (host_) host_->setFocusCode(0);
        update();
    });
}

// ---- The time labels ----

void cControllerMini::time_MouseDown() {
    displayTimeElapsedLarge = !displayTimeElapsedLarge;
    // The clock never gives less than 0 for the remaining time, so -1 cannot match.
    timerRemainDelay = -1;  // the next update redraws both labels
}

// The two keys are copied into shown_ before the comparison, so that a value set from outside
// counts, and copied back afterwards. When nothing changed, update() leaves shown_ as it was and
// the labels are not touched.
void cControllerMini::updateTime() {
    if (!host_) return;
    compactclock::Inputs in = host_->clockInputs();
    in.elapsedLarge = displayTimeElapsedLarge;
    shown_.remain = timerRemainDelay;
    shown_.intro = timerIntroDelay;
    const std::optional<compactclock::Display> display = compactclock::update(in, shown_);
    timerRemainDelay = shown_.remain;
    timerIntroDelay = shown_.intro;
    if (display) applyClock(*display);
}

void cControllerMini::applyClock(const compactclock::Display& d) {
    if (d.introShown) {
        // The caption lies inside the large clock's area, 440 to 480 within 401 to 489 at design
        // size. From 100 s the countdown has three digits, as in ":151", and the caption moves
        // right to leave them more room.
        introtext_->setAlignment((d.introRightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                                 Qt::AlignVCenter);
        introtext_->setVisible(true);
    } else {
        introtext_->setVisible(false);
    }
    smalltime_->setText(d.smallTime);
    // Drawn at once instead of waiting for the event loop; the same goes for the large label.
    smalltime_->repaint();
    time_->setText(d.time);
    time_->repaint();
}

void cControllerMini::showTips() {
    // Without a host, or with empty tips, this clears the tip left by an earlier track.
    catchAll("cControllerMini.showTips",
             [this] { setToolTip(host_ ? host_->playingTips().trimmed() : QString()); });
}

// ---- What the transport and the now-playing display set ----

void cControllerMini::showPlaying(bool playing) {
    const QString icon = QString::fromLatin1(playing ? kPauseIcon : kPlayIcon);
    // Calls that do not change the state cost no repaint.
    if (playpausecur_->pdf == icon) return;
    playpausecur_->pdf = icon;
    playpausecur_->repaint();
}

bool cControllerMini::showsPlaying() const {
    // Anything but the play icon counts as playing. CurrentPos_ValueChanged() relies on this to
    // leave a paused deck at rest after a seek.
    return playpausecur_->pdf != QLatin1String(kPlayIcon);
}

void cControllerMini::trackStarted(double segueSeconds) {
    // Makes the next updateTime() write the labels, which stopClocks() may have blanked, even if
    // the new track starts with the same times.
    timerRemainDelay = 9999;
    for (QWidget* control : transport()) control->setVisible(true);
    // The knob counts hundredths of a second: a segue point at 185.25 s gives a maximum of 18525.
    CurrentPos_->setRange(0, compactseek::knobMaximum(segueSeconds));
}

// The display keys stay as they are, so the labels remain blank until a reading changes or a key
// is reset, as trackStarted() does.
void cControllerMini::stopClocks() {
    time_->setText(QString());
    smalltime_->setText(QString());
    introtext_->setVisible(false);
}

void cControllerMini::hideTransport() {
    for (QWidget* control : transport()) control->setVisible(false);
}

// The one list behind both showing and hiding; a control added here follows both, and the array
// size must grow with it.
std::array<QWidget*, 5> cControllerMini::transport() const {
    return {playpausecur_, playcurend_, rewind_, fastforward_, CurrentPos_};
}

void cControllerMini::setLines(const QString& title, const QString& artist, const QString& album) {
    now_playing_->setText(title.trimmed());
    now_playing2_->setText(artist.trimmed());
    albumbpm_->setText(album.trimmed());
}

void cControllerMini::setTextColour(const QColor& colour, bool clocksToo) {
    // The colours are kept as well as applied, because showEvent() applies them again after the
    // children have taken the theme's. With clocksToo false, a colour set earlier for the clocks
    // stays in force.
    linesColour_ = colour;
    if (clocksToo) clocksColour_ = colour;
    applyTextColours();
}

void cControllerMini::applyTextColours() {
    if (linesColour_) {
        for (TextLine* l : {now_playing_, now_playing2_, albumbpm_}) {
            l->textcolor = *linesColour_;
            l->update();
        }
    }
    // With no colour set yet, the clocks and the caption keep the theme's.
    if (!clocksColour_) return;
    time_->setTextColor(*clocksColour_);
    smalltime_->setTextColor(*clocksColour_);
    introtext_->setTextColor(*clocksColour_);
}

// ---- The position knob ----

void cControllerMini::CurrentPos_ValueChanged() {
    if (!host_) return;
    // The range follows the segue point as it stands now.
    const int maximum = compactseek::knobMaximum(host_->segueTime());
    // The range is set before the value is read, so the value and the maximum passed to target()
    // belong to the same range.
    CurrentPos_->setRange(0, maximum);
    const std::optional<compactseek::Seek> seek =
        compactseek::target(CurrentPos_->value(), maximum, host_->playStart());
    if (!seek) return;  // nothing on air to move
    // Written before the seek, so that the elapsed time already has its new starting point when
    // the player moves. With a segue point at 180 s, a knob value of 6000 seeks to 60 s; a play
    // start of 90 s then becomes 59, while one of 0 stays 0.
    host_->setPlayStart(seek->playStart);
    host_->seekOnAir(seek->seconds, !showsPlaying());
}
