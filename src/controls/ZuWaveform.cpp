#include "controls/ZuWaveform.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "controls/WaveRender.h"
#include "controls/WheelSteps.h"
#include "core/CatchAll.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "playback/AUPlayer.h"
#include "playback/AVGetSamples.h"
#include "playback/QTAudioPlayer.h"
#include "playback/WavePeaks.h"

namespace {

// The edge zones of the loop view, in pixels.
constexpr int kEdge = 25;

QString decimal(double x) { return QString::number(std::isfinite(x) ? x : 0.0, 'g', 12); }

double durationOf(MyPlayer* player) {
    if (auto* au = dynamic_cast<AUPlayer*>(player)) return au->GetDurationUncorrected();
    return player->GetDuration();
}

}  // namespace

ZuWaveform::Deck::~Deck() = default;

ZuWaveform::ZuWaveform(QWidget* parent, std::unique_ptr<Deck> deck)
    : QWidget(parent), deck_(std::move(deck)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // A summary that arrives from the worker is drawn at the next paint.
    connect(&WavePeaks::shared(), &WavePeaks::ready, this, [this] { update(); });
}

ZuWaveform::~ZuWaveform() {
    if (colourReceiver_) SkinColor::RemoveColorReceiver(this);
}

// Opening: the view follows the theme, renders its first shape and raises Open. The handlers
// other than the paint have no failure handling of their own: a failure is reported as an
// unhandled one.
void ZuWaveform::showEvent(QShowEvent*) {
    if (colourReceiver_) return;
    colourReceiver_ = true;
    catchAll("App.UnhandledException", [this] {
        SkinColor::AddColorReceiver(this);
        RenderWave(false, false);
        emit Open();
    });
}

void ZuWaveform::PerformAction() { update(); }

// No deck around the view or no player for it: no player, and nothing to report.
MyPlayer* ZuWaveform::player() {
    try {
        return deck_ ? deck_->player() : nullptr;
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        return nullptr;
    }
}

double ZuWaveform::minimum() { return loopView ? deck_->LoopIn() : 0; }

double ZuWaveform::maximum() {
    if (loopView) return deck_->LoopIn() + deck_->LoopDuration();
    if (deck_->AutoSegIsOn()) return deck_->lengthSegueTime() - 0.01;
    return deck_->Length();
}

double ZuWaveform::held(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    if (seconds > maximum()) seconds = maximum();
    if (seconds < minimum()) seconds = minimum();
    return seconds;
}

void ZuWaveform::setValue(double seconds) {
    const double x = held(seconds);
    myValue = x;
    if (x == lastVal) return;
    lastVal = x;
    emit ValueChanged();
    RenderWave(false, false);
    update();
}

void ZuWaveform::updateValue(double seconds) {
    const double x = held(seconds);
    myValue = x;
    if (x == lastVal) return;
    lastVal = x;
    const int column = fullWaveXPosition();
    if (column == fullWaveXPosLast) return;
    fullWaveXPosLast = column;
    RenderWave(false, false);
    update();
}

double ZuWaveform::positionFraction() {
    MyPlayer* p = player();
    if (!p) return 0;
    double share = 0;
    if (loopView) {
        const double lo = minimum(), range = maximum() - lo;
        if (range > 0) share = (p->GetPosition() - lo) / range;
    } else {
        const double d = durationOf(p);
        if (d > 0) share = p->GetPosition() / d;
    }
    return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0;
}

int ZuWaveform::fullWaveXPosition() {
    if (waveSize_.isEmpty()) return 0;
    return static_cast<int>(waveSize_.width() * positionFraction());
}

// ---- Rendering ----

void ZuWaveform::setMask(const QImage& mask) { mask_ = mask; }

QString ZuWaveform::cacheKey(const QString& fileKey) {
    if (!loopView) return QStringLiteral("0 1 ") + fileKey;
    const double length = deck_->Length();
    const double in = length > 0 ? deck_->LoopIn() / length : 0;
    return decimal(in) + QLatin1Char(' ') + decimal(deck_->LoopOut()) + QLatin1Char(' ') + fileKey;
}

std::shared_ptr<const PeakSummary> ZuWaveform::samplesOf(MyPlayer* p, const QString& file,
                                                         bool& complete) {
    complete = false;
    if (dynamic_cast<AUPlayer*>(p)) {
        auto summary = WavePeaks::shared().find(file);
        complete = summary && summary->complete;
        return summary;
    }
    if (auto* movie = dynamic_cast<QTAudioPlayer*>(p)) {
        const auto block = movie->SampleData;
        if (!block) return nullptr;
        const std::int64_t read = block->framesRead.load(std::memory_order_acquire);
        const bool whole = block->complete.load(std::memory_order_acquire);
        // The reader's summary is taken again only when it grew.
        if (renderedFrom_ &&
            renderedFrom_->filled ==
                (read + PeakSummary::kFramesPerPeak - 1) / PeakSummary::kFramesPerPeak &&
            renderedFrom_->complete == whole) {
            complete = whole;
            return renderedFrom_;
        }
        auto summary = std::make_shared<PeakSummary>(block->peaks());
        complete = summary->complete;
        return summary;
    }
    return nullptr;  // streams, scripted and web players have no samples
}

void ZuWaveform::showPlaceholder(MyPlayer* p) {
    const bool hasDuration = p && p->GetDuration() > 0;
    if (hasDuration && loopView) {
        inMark = 0;
        outMark = 1;
    }
    setMask(waverender::placeholder(waveSize_.width(), waveSize_.height(), outMark, hasDuration));
    renderedFrom_.reset();
    renderedFilled_ = -1;
}

void ZuWaveform::RenderWave(bool forceRender, bool cacheResult) {
    catchAll("ZuWaveform.RenderWave", [&] {
        // 1. The picture: twice the view's size; it only grows, and not while the main
        // window is being resized (unless there is none).
        const QSize wanted(2 * std::max(1, width()), 2 * std::max(1, height()));
        bool replaced = false;
        if (waveSize_.isEmpty() ||
            (!deck_->windowResizing() &&
             (waveSize_.width() < wanted.width() || waveSize_.height() < wanted.height()))) {
            waveSize_ = wanted;
            mask_ = QImage();
            replaced = true;
        }
        // 2, 3. The source: a player that has its file, and the track's file.
        MyPlayer* p = player();
        if (!p) {  // a view without a deck's player shows nothing
            inMark = 0;
            outMark = 1;
            showPlaceholder(nullptr);
            return;
        }
        bool source = true;
        if (auto* au = dynamic_cast<AUPlayer*>(p))
            source = !au->isLoading() && au->platformPlayer() != nullptr;
        const std::int64_t record = p->dbRecord();
        const bool library = zuDbMod::hasZuData();
        const QString path = library ? zuDbMod::zuData().filepath(record, 0) : QString();
        if (path != lastFilePath) {
            renderedFrom_.reset();
            const QFileInfo file =
                library ? zuDbMod::zuData().getSongFile(record, 0, false) : QFileInfo();
            sourceFile_ = file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
            source = source && !sourceFile_.isEmpty();
        }
        source = source && !path.isEmpty();
        // 4. The shown range as fractions of the player's whole decoded length.
        inMark = 0;
        outMark = 1;
        const double d = durationOf(p);
        if (d > 0) {
            inMark = std::clamp(minimum() / d, 0.0, 1.0);
            outMark = std::clamp(maximum() / d, inMark, 1.0);
        }
        // 5. No source: the placeholder.
        if (!source) {
            lastFilePath = path;
            showPlaceholder(p);
            return;
        }
        // 7, 8. A finished shape of this track (and loop) is taken from the cache.
        const QString fileKey = WavePeaks::fileKey(sourceFile_);
        const QString key = cacheKey(fileKey.isEmpty() ? path : fileKey);
        if (const QImage* cached = waverender::cache().find(key)) {
            setMask(cached->width() == waveSize_.width()
                        ? *cached
                        : waverender::scaled(*cached, waveSize_.width(), waveSize_.height()));
            lastFilePath = path;
            renderedFrom_.reset();
            renderedFilled_ = -1;
            return;
        }
        // 9. Nothing changed since the last render: the shape stays.
        const QString inOut = decimal(inMark) + QLatin1Char(' ') + decimal(outMark);
        const bool inOutChanged = inOut != lastInOut;
        if (inOutChanged) lastInOut = inOut;
        bool complete = false;
        const auto samples = samplesOf(p, sourceFile_, complete);
        const bool samplesChanged =
            samples && (samples != renderedFrom_ || samples->filled != renderedFilled_);
        if (!forceRender && !inOutChanged && path == lastFilePath && !replaced && !samplesChanged &&
            !mask_.isNull())
            return;
        // 10. No rendering while the main window is being resized, unless during a drag.
        lastFilePath = path;
        if (deck_->windowResizing() && startX == 0 && !mask_.isNull()) return;
        // 11. No samples yet: the placeholder until they come.
        if (!samples) {
            if (!renderedFrom_) showPlaceholder(p);
            return;
        }
        // 12. The shape: the whole track, or in the loop view only the loop.
        const double from = loopView ? inMark : 0, to = loopView ? outMark : 1;
        setMask(waverender::renderMask(*samples, from, to, waveSize_.width(), waveSize_.height()));
        renderedFrom_ = samples;
        renderedFilled_ = samples->filled;
        if (complete || (cacheResult && dynamic_cast<QTAudioPlayer*>(p)))
            waverender::cache().store(key, mask_);
    });
}

// ---- Painting ----

void ZuWaveform::paintEvent(QPaintEvent*) {
    catchAll("ZuWaveform.Paint", [this] {
        RenderWave(false, false);
        if (mask_.isNull() || waveSize_.isEmpty()) return;
        const int W = waveSize_.width(), H = waveSize_.height();
        // The foreground colour over the whole picture, the played part darker (value less
        // 0.4, nearly opaque), and the shape as the picture's alpha.
        const SkinColor::Color fore = SkinColor::GlobalForeColor();
        QImage wave(W, H, QImage::Format_ARGB32_Premultiplied);
        wave.fill(SkinColor::toQColor(fore));
        const SkinColor::Color played =
            SkinColor::hsv(SkinColor::hueOf(fore), SkinColor::saturationOf(fore),
                           SkinColor::valueOf(fore) - 0.4, 33);
        {
            QPainter picture(&wave);
            picture.fillRect(QRectF(0, 0, W * positionFraction(), H), SkinColor::toQColor(played));
        }
        QImage alpha = mask_.convertToFormat(QImage::Format_Grayscale8);
        alpha.invertPixels();
        if (alpha.size() != wave.size()) alpha = alpha.scaled(wave.size());
        wave.setAlphaChannel(alpha);

        QPainter g(this);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        const double in = loopView ? 0 : inMark, out = loopView ? 1 : outMark;
        const QRectF source(W * in, 0, W * (out - in), H);
        if (source.width() > 0) g.drawImage(QRectF(rect()), wave, source);
        if (drawInOutBrackets && loopView) {
            for (int n = 2; n >= 1; --n) {
                const SkinColor::Color colour =
                    n == 2 ? SkinColor::GlobalBorderColor() : SkinColor::GlobalForeColor();
                QColor pen = SkinColor::toQColor(colour);
                pen.setAlphaF(n == 2 ? 0.34 : 0.67);
                g.setPen(Qt::NoPen);
                g.setBrush(pen);
                const int b = height() - n, r = width() - n;
                // Each line as the n x n pen draws it: from its start to its end plus the pen.
                const auto line = [&](int x1, int y1, int x2, int y2) {
                    g.drawRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                     QPoint(std::max(x1, x2) + n - 1, std::max(y1, y2) + n - 1)));
                };
                line(0, 0, 0, b);
                line(0, 0, 5, 0);
                line(0, b, 5, b);
                line(r, 0, r, b);
                line(r - 5, 0, r, 0);
                line(r - 5, b, r, b);
            }
        }
    });
}

// ---- Mouse ----

void ZuWaveform::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    catchAll("App.UnhandledException", [&] {
        const int x = event->position().toPoint().x();
        startX = x;
        lastX_ = x;
        if (loopView) {
            startIn = deck_->LoopIn();
            startOut = deck_->LoopDuration();
            if (startOut == 0) startOut = deck_->Length();
        }
        // A press seeks where it lands, even on the pixel of the last press: the track has
        // played on since, and the operator goes back there. A press in an edge zone of the
        // loop view only takes hold of the loop's edge.
        if (!loopView || (startX >= kEdge && startX <= width() - kEdge)) moveTo(x);
    });
}

void ZuWaveform::mouseMoveEvent(QMouseEvent* event) {
    const int x = event->position().toPoint().x();
    if (!(event->buttons() & Qt::LeftButton)) {
        if (!drawInOutBrackets) {
            drawInOutBrackets = true;
            update();
        }
        return;
    }
    catchAll("App.UnhandledException", [&] { dragTo(x); });
}

// A drag step: the pointer at rest where the press or the last step left it moves nothing.
void ZuWaveform::dragTo(int x) {
    if (x == lastX_) return;
    lastX_ = x;
    moveTo(x);
}

void ZuWaveform::moveTo(int x) {
    const double w = std::max(1, width());
    const double length = deck_->Length();
    if (loopView && startX < kEdge) {
        // The loop slides; its length stays unless it would pass the track's end.
        double in = startIn + (x - startX) * startOut / w;
        if (in < 0) in = 0;
        if (in > length - 0.2) in = length - 0.3;
        deck_->setLoopIn(in);
        if (deck_->LoopIn() + deck_->LoopDuration() > length)
            deck_->setLoopDuration(length - deck_->LoopIn());
    } else if (loopView && startX > width() - kEdge) {
        // The loop's end moves.
        double duration = startOut - startOut / w * (startX - x);
        if (deck_->LoopIn() + duration > length) duration = length - deck_->LoopIn();
        if (deck_->LoopIn() < 0.1 && duration < 0.2) duration = 0.2;
        if (deck_->LoopIn() >= 0.1 && duration < 0.01) duration = 0.01;
        deck_->setLoopDuration(duration);
    } else {
        seekTo(x);
        return;
    }
    deck_->LoopReloop();
    deck_->curpos_click();
    update();
}

void ZuWaveform::seekTo(int x) {
    const double w = std::max(1, width());
    const double at = std::clamp(double(x), 0.0, w);
    myValue = minimum() + at / w * (maximum() - minimum());
    emit ValueChanged();
    update();
}

void ZuWaveform::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    startX = 0;
    const QPoint at = event->position().toPoint();
    if (at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height()) {
        drawInOutBrackets = false;
        update();
    }
}

void ZuWaveform::leaveEvent(QEvent*) {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    drawInOutBrackets = false;
    update();
}

void ZuWaveform::wheelEvent(QWheelEvent* event) {
    const QPoint steps = wheelsteps::steps(*event);
    const QPoint at = event->position().toPoint();
    catchAll("App.UnhandledException",
             [&] { emit MouseWheel(at.x(), at.y(), steps.x(), steps.y()); });
    event->accept();
}
