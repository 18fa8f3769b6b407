#pragma once
// The shapes of the deck waveform views: masks (grey pictures, 0 where the wave is visible,
// 255 where it is transparent) rendered from a waveform summary, the placeholder bar for a
// track without samples, and the one cache of finished shapes that all views share: up to
// 21 whole-track shapes and 21 loop shapes, the oldest stored going first. Main thread only.
#include <QImage>
#include <QString>
#include <QStringList>
#include <map>

struct PeakSummary;

namespace waverender {

// The summary's buckets from fraction `from` to `to` of the whole, spread over the full
// width, each column from its lowest to its highest sample, scaled to the range's own peak.
QImage renderMask(const PeakSummary& peaks, double from, double to, int width, int height);
// A rounded bar from 16 % to 84 % of the height, outMark of the width long, corners 83 % of
// the height; all transparent when the track has no duration.
QImage placeholder(int width, int height, double outMark, bool hasDuration);
// A mask brought to another size, smoothly.
QImage scaled(const QImage& mask, int width, int height);

class MaskCache {
  public:
    static constexpr int kKeep = 21;  // shapes of each kind after a store

    // Whole-track keys begin with "0 1"; every other key is a loop's.
    static bool isFullKey(const QString& key) { return key.startsWith(QLatin1String("0 1")); }

    const QImage* find(const QString& key) const;
    // Stores the shape; a key stored again keeps its place. When a kind holds more than
    // kKeep, its oldest other shape goes.
    void store(const QString& key, const QImage& mask);
    const QStringList& fullKeys() const { return full_; }
    const QStringList& loopKeys() const { return loop_; }
    void clear();

  private:
    void evict(QStringList& keys, const QString& kept);

    std::map<QString, QImage> waves_;
    QStringList full_, loop_;
};

// The program's one cache.
MaskCache& cache();

}  // namespace waverender
