#pragma once
// The library object as the utility module reaches it: reads go to zuDbMod::zuData()
// under the store's shared lock (so any thread may call), and fail with
// NilObjectException while there is no library object.
#include "core/UiServices.h"

class LibraryBridge final : public encodedecode::LibraryService {
  public:
    QString displayTitleAndArtist(std::int64_t index, int sortMode, bool flag) override;
    QString title(std::int64_t index, int sortMode) override;
    QString filepath(std::int64_t index, int sortMode) override;
    QString filepathDisplayed(std::int64_t index, int sortMode) override;
    QString categories(std::int64_t index, int sortMode) override;
    QString UniqueID(std::int64_t index, int sortMode) override;
    QFileInfo getSongFile(std::int64_t index, int sortMode, bool askUser) override;
    // Loads the data folder's library file into the library object (made, with its hooks,
    // when there is none yet), refreshes the category lists and fills the length cache.
    void dbLoad() override;
    // The library's entry resolution (title and artist, path, unique ID).
    std::int64_t resolvePlaylistRecord(const QString& line, const QString& path,
                                       const QString& uniqueID, bool importMissing,
                                       bool withProgress, bool probeOnly) override;
    // The category lists on screen (the library's own refresh of its windows).
    void updateCatLists() override;
};
