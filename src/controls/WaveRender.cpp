/*
 * Draws waveform shapes as greyscale masks, black for the shape and white around it, and caches
 * them by key. renderMask builds a shape from peak buckets, placeholder draws a plain bar without
 * them, and scaled stretches a finished mask. MaskCache files keys in two lists, each trimmed on
 * its own, so one kind does not push out the other.
 */
#include "controls/WaveRender.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "playback/WavePeaks.h"

namespace waverender {

QImage renderMask(const PeakSummary& peaks, double from, double to, int width, int height) {
    if (width < 1 || height < 1) return {};
    QImage mask(width, height, QImage::Format_Grayscale8);
    mask.fill(255);
    const std::int64_t N = peaks.buckets();
    if (N == 0) return mask;
    if (!std::isfinite(from)) from = 0;
    if (!std::isfinite(to)) to = 1;
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, from, 1.0);
    // The range is rounded outwards and holds at least one bucket: with 1000 buckets, 0.25 to 0.5
    // gives 250 up to but excluding 500, and from = to = 1 gives the last one.
    const auto b0 = std::min<std::int64_t>(N - 1, std::int64_t(std::floor(from * double(N))));
    const auto b1 = std::clamp<std::int64_t>(std::int64_t(std::ceil(to * double(N))), b0 + 1, N);
    const std::int64_t n = b1 - b0;
    // Starts at 1 so that silence does not divide by zero. The loudest bucket in the range sets
    // the scale, so it reaches the edge.
    int peak = 1;
    for (std::int64_t b = b0; b < b1; ++b)
        peak = std::max({peak, std::abs(int(peaks.lo[std::size_t(b)])),
                         std::abs(int(peaks.hi[std::size_t(b)]))});
    const double half = height / 2.0;
    for (int x = 0; x < width; ++x) {
        std::int64_t c0 = b0 + std::int64_t(x) * n / width;
        std::int64_t c1 = b0 + std::int64_t(x + 1) * n / width;
        c0 = std::min(c0, b1 - 1);
        // When there are more columns than buckets, c0 and c1 can be equal; this gives the column
        // one bucket anyway.
        c1 = std::clamp(c1, c0 + 1, b1);
        int lo = 0, hi = 0;
        for (std::int64_t b = c0; b < c1; ++b) {
            lo = std::min(lo, int(peaks.lo[std::size_t(b)]));
            hi = std::max(hi, int(peaks.hi[std::size_t(b)]));
        }
        const int top = std::clamp(int(std::floor(half - hi * half / peak)), 0, height - 1);
        // At least one row is drawn: a silent column 100 high gets row 50 alone.
        const int bottom = std::clamp(int(std::ceil(half - lo * half / peak)), top + 1, height);
        for (int y = top; y < bottom; ++y) mask.scanLine(y)[x] = 0;
    }
    return mask;
}

QImage placeholder(int width, int height, double outMark, bool hasDuration) {
    if (width < 1 || height < 1) return {};
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    const double W = width, H = height;
    const double length = W * std::clamp(std::isfinite(outMark) ? outMark : 1.0, 0.0, 1.0);
    if (hasDuration && length > 0) {
        QPainter g(&mask);
        g.setRenderHint(QPainter::Antialiasing);
        const QRectF bar(0, 0.16 * H, length, H - 0.32 * H);
        // Held to half the bar's sides: at height 100 the bar is 68 high, so 41.5 is cut to 34.
        const double radius = std::min({0.83 * H / 2, bar.width() / 2, bar.height() / 2});
        QPainterPath path;
        path.addRoundedRect(bar, radius, radius);
        g.fillPath(path, Qt::black);
    }
    return mask.convertToFormat(QImage::Format_Grayscale8);
}

QImage scaled(const QImage& mask, int width, int height) {
    if (mask.isNull() || width < 1 || height < 1) return {};
    return mask.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The pointer leads into the cache itself; it ends when store evicts that key or clear runs.
const QImage* MaskCache::find(const QString& key) const {
    const auto it = waves_.find(key);
    return it == waves_.end() ? nullptr : &it->second;
}

void MaskCache::store(const QString& key, const QImage& mask) {
    QStringList& keys = isFullKey(key) ? full_ : loop_;
    // A key already present keeps its place, so replacing a shape does not make it younger.
    if (waves_.find(key) == waves_.end()) keys.append(key);
    waves_[key] = mask;
    evict(full_, key);
    evict(loop_, key);
}

// At most one shape per kind goes per store: the oldest one that is not the one just
// stored.
void MaskCache::evict(QStringList& keys, const QString& kept) {
    if (keys.size() <= kKeep) return;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i] == kept || waves_.find(keys[i]) == waves_.end()) continue;
        // The map entry goes first, because keys[i] names another key once it is removed from the
        // list.
        waves_.erase(keys[i]);
        keys.removeAt(i);
        return;
    }
}

void MaskCache::clear() {
    waves_.clear();
    full_.clear();
    loop_.clear();
}

MaskCache& cache() {
    static MaskCache shapes;
    return shapes;
}

}  // namespace waverender
