#pragma once
// The native music-library interface a platform's media application offers: its media
// items with the values an import reads. This platform has none: the default loader never
// loads, so every reader takes the library XML path. A test installs a loader of its own
// to run the native import's rules.
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Seam.h"

struct NativeMediaItem {
    std::optional<QDateTime> addedDate;
    int mediaKind = 2;  // the interface's media kind numbers (2 is a song)
    bool DRMProtected = false;
    QString location;  // a URL; a file URL for a local file
    QString genre, title, comments, composer;
    std::optional<QString> artistName;  // none: the item has no artist object
    std::optional<QString> albumTitle;  // none: the item has no album object
    std::int64_t year = 0, beatsPerMinute = 0, playCount = 0, rating = 0;
    std::int64_t startTime = 0, stopTime = 0, totalTime = 0;  // milliseconds
    std::int64_t volumeAdjustment = 0;
};

class NativeMusicLibrary {
  public:
    virtual ~NativeMusicLibrary() = default;
    virtual std::vector<NativeMediaItem> allMediaItems() const = 0;
};

// Loads the native library; null when it cannot be loaded. Any thread.
class NativeMusicLibraryLoader {
  public:
    virtual ~NativeMusicLibraryLoader() = default;
    virtual std::shared_ptr<const NativeMusicLibrary> load() = 0;
};

class NativeMusicLibraryLoaderDefaults : public NativeMusicLibraryLoader {
  public:
    std::shared_ptr<const NativeMusicLibrary> load() override { return nullptr; }
};
template <>
struct SeamDefault<NativeMusicLibraryLoader> {
    using type = NativeMusicLibraryLoaderDefaults;
};
