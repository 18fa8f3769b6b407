#pragma once
// Resolves playlist entries against the library object on the load job's thread; missing
// files are imported (the library makes new records on the main thread for it).
#include "playlists/files/PlaylistLoadJob.h"

class LibraryEntryResolver : public PlaylistEntryResolver {
  public:
    std::int64_t resolve(const QString& entryText, const QString& path,
                         const QString& uniqueID) override;
    std::int64_t resolveWithoutImport(const QString& entryText, const QString& path,
                                      const QString& uniqueID) override;
    // One hold on the library for the whole stretch.
    void lookUp(std::span<const zuMetadataItem> entries, std::span<std::int64_t> found) override;
};
