// The strip's life: making it, linking it to a deck, painting it and the order of one tick.
#include "media/levelstrip/WaveViewer.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>

#include "core/CatchAll.h"
#include "media/levelstrip/ControlerStripDeck.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"
#include "playback/ASSPlayer.h"

std::array<std::int64_t, 2> WaveViewer::lastMidiTicks{};
std::array<std::int64_t, 2> WaveViewer::lastMidiVU{};

WaveViewer::WaveViewer(QWidget* parent)
    : QWidget(parent),
      waveColor(QColor::fromRgb(kDefaultColour)),
      gestures_(*this),
      colours_(this) {
    setAcceptDrops(true);
    clearPicture();
}

WaveViewer::~WaveViewer() = default;

double WaveViewer::nowMicroseconds() const {
    // Only differences between readings matter: Scrub stores one and the tick's scrub steps
    // subtract it from a later one, so the clock's epoch is irrelevant.
    if (microseconds) return microseconds();
    const auto since = platform::steadyNow().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

int WaveViewer::side() const { return deck_ && deck_->isLeftController() ? 0 : 1; }

void WaveViewer::clearPicture() {
    // The floor of one pixel keeps the image from being null on a collapsed strip; an unchanged
    // size keeps the image and only wipes it.
    const QSize size(std::max(1, width()), std::max(1, height() * kHistoryHeights));
    if (p_.size() != size) p_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    p_.fill(Qt::transparent);
}

void WaveViewer::resizeEvent(QResizeEvent*) {
    catchAll("WaveViewer.Open", [this] { clearPicture(); });
}

void WaveViewer::linkPlayer(Controler& deck, MyPlayer* player) {
    auto link = std::make_unique<ControlerStripDeck>(deck);
    WaveViewerDeck* bound = link.get();
    // Rebinding comes before the ownership move: deck_ already points at the new adapter when the
    // assignment below destroys the previous one.
    linkPlayer(bound, player);
    ownedDeck_ = std::move(link);
}

void WaveViewer::linkPlayer(WaveViewerDeck* deck, MyPlayer* player) {
    returnToNorm = false;
    returnToPause = false;
    deck_ = deck;
    player_ = player;
    channel = deck ? deck->channel() : 0;
    clearPicture();
    update();
}

void WaveViewer::PerformAction() {
    waveColor = SkinColor::toQColor(SkinColor::GlobalForeColor());
    update();
}

void WaveViewer::paintEvent(QPaintEvent*) {
    catchAll("WaveViewer.Paint", [this] {
        QPainter painter(this);
        // Drawn at the origin, the picture is clipped to its newest rows: a strip 400 pixels high
        // shows rows 0 to 399 of 4000.
        painter.drawImage(0, 0, p_);
        lastPaintTime = platform::ticks();
    });
}

void WaveViewer::Update() {
    catchAll("WaveViewer.Update", [this] {
        // A player of the external music application has no level meter.
        if (dynamic_cast<ASSPlayer*>(player_)) {
            lastPaintTime = platform::ticks();
            return;
        }
        if (!deck_ || !host_) return;
        if (!player_) {
            lastPaintTime = platform::ticks();
            return;
        }
        // A strip laid out after it was linked gets its picture at its own size.
        if (p_.size() != QSize(width(), height() * kHistoryHeights)) clearPicture();
        // The playing-deck ramp goes first if both flags are set. A step returns false once the
        // deck's playing state no longer fits its flag; it clears that flag and this tick draws
        // nothing.
        if (returnToNorm) {
            if (!rampPlayingDeck()) return;
        } else if (returnToPause) {
            if (!seekPausedDeck()) return;
        }
        // The checks above leave deck_, host_ and player_ non-null here, and drawStep dereferences
        // all three without testing them.
        drawStep();
    });
}
