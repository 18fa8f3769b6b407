// The strip's input: a vertical drag scrubs the deck (the rate set by the distance from the
// press, the level following the speed), the wheel reaches the gesture handling, the pointer
// shows a hand, and a drop loads the deck.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/WheelSteps.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "decks/PlaybackState.h"
#include "media/levelstrip/WaveViewer.h"
#include "playback/MyPlayer.h"

namespace {

// The list drag types a strip takes, besides files and addresses.
const QStringList kDragTypes = {QStringLiteral("plst"), QStringLiteral("play"),
                                QStringLiteral("song"), QStringLiteral("itun"),
                                QStringLiteral("path"), QStringLiteral("avpl")};

bool offersTrack(const QMimeData& data) {
    return data.hasUrls() || data.hasText() ||
           !ZuListDrag::acceptedType(data, kDragTypes).isEmpty();
}

}  // namespace

bool WaveViewer::MouseDown(int y) {
    mDownY = y;
    returnToPause = false;
    returnToNorm = false;
    mpr = 0;
    // An unlinked strip has no deck to focus and no mixer to re-apply.
    if (deck_) deck_->focusSelectionBox();
    if (host_ && deck_) host_->panClick();
    setCursor(Qt::ClosedHandCursor);
    return true;
}

void WaveViewer::MouseDrag(int y) {
    const int dy = mDownY - y;
    if (dy == 0 || !host_ || !deck_) return;
    PlaybackState& s = host_->state();
    s.AutoGainMode = false;
    if (!player_) return;
    const std::size_t ch = std::size_t(channel);
    double t = 0;
    if (deck_->playing()) {
        if (player_->GetRate() == 0) player_->Play();
        t = (ch < s.outpitch.size() ? s.outpitch[ch] : 1.0) - dy / 100.0;
    } else {
        if (!player_->isPlaying()) player_->Play();
        t = -dy / 50.0;
    }
    MyPlayer* slot = host_->slotPlayer(channel);
    const double w = slot && slot->isPitchLocked() ? 0.4 : 0.1;
    const bool apply = startedToReverse ? (t < -0.01 || t > w) : (t > 0.01 || t < -w);
    if (!apply) return;
    player_->SetRate(t);
    startedToReverse = t < 0;
    if (ch < s.outvol.size()) {
        const double level = std::min(255.0 * std::fabs(t), 255.0);
        const double limit = double(s.masterLimit) / s.mastervol;
        s.outvol[ch] = int(std::trunc(s.autoGainLev[std::size_t(side())] * s.outvolset[ch] / limit *
                                      level / 255.0));
    }
    host_->panClick();
}

void WaveViewer::MouseUp() {
    if (host_) {
        PlaybackState& s = host_->state();
        s.AutoGainMode = s.autoGainOn;
        if (player_ && deck_) {
            const std::size_t ch = std::size_t(channel);
            if (deck_->playing()) {
                player_->SetRate(ch < s.outpitch.size() ? s.outpitch[ch] : 1.0);
            } else {
                MyPlayer* slot = host_->slotPlayer(channel);
                const double cue = (slot ? slot : player_)->GetPosition();
                deck_->setCueMark(cue);
                host_->pauseAtSample(cue, channel);
            }
            host_->reapplyOutLevel(deck_->isLeftController());
        }
    }
    setCursor(Qt::OpenHandCursor);
    mDownY = 0;
}

void WaveViewer::mousePressEvent(QMouseEvent* event) {
    const bool taken =
        catchAll("WaveViewer.MouseDown", [&] { return MouseDown(event->pos().y()); });
    if (taken)
        event->accept();
    else
        event->ignore();
}

void WaveViewer::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    catchAll("WaveViewer.MouseDrag", [&] { MouseDrag(event->pos().y()); });
}

void WaveViewer::mouseReleaseEvent(QMouseEvent*) {
    catchAll("WaveViewer.MouseUp", [&] { MouseUp(); });
}

void WaveViewer::enterEvent(QEnterEvent*) { setCursor(Qt::OpenHandCursor); }

void WaveViewer::leaveEvent(QEvent*) {
    // During a drag the closed hand stays.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) unsetCursor();
}

// The wheel stands in for the trackpad's gesture events: its phases begin and end a gesture,
// and a touchpad scroll without phases makes one of its own. A mouse wheel is no gesture:
// outside one it moves nothing, so turning it over the strip never scrubs the deck on air.
// A wheel notch is one unit of scroll.
void WaveViewer::wheelEvent(QWheelEvent* event) {
    catchAll("WaveViewer.scrollWheel", [&] {
        // The gestures count a scroll up (away from the user) positive.
        const double deltaY = -wheelsteps::notches(*event).y();
        const bool touchpad = event->pointingDevice() &&
                              event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad;
        switch (event->phase()) {
            case Qt::ScrollBegin:
                gestures_.beginGesture();
                break;
            case Qt::ScrollEnd:
                gestures_.endGesture();
                break;
            case Qt::NoScrollPhase:
                if (touchpad)
                    gestures_.phaselessStep(deltaY);
                else
                    gestures_.scrollWheel(deltaY);
                break;
            default:
                gestures_.scrollWheel(deltaY);
                break;
        }
    });
    event->accept();
}

void WaveViewer::dragEnterEvent(QDragEnterEvent* event) {
    // Only a linked strip has a deck to hand the track to.
    if (deck_ && offersTrack(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WaveViewer::dragMoveEvent(QDragMoveEvent* event) {
    if (deck_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void WaveViewer::dropEvent(QDropEvent* event) {
    catchAll("WaveViewer.DropObject", [&] {
        if (!deck_) return;
        deck_->dropNow(*event->mimeData());
        event->acceptProposedAction();
    });
}
