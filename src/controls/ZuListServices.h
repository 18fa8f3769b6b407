#pragma once
// What a track list reads from outside itself: the facts of library records (through
// ZuListLibrary, the library object by default) and the main window's state and handlers
// (through the ZuListHost seam, which does nothing until the main window installs itself).
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Seam.h"

class ZuListLibrary {
  public:
    using Index = std::int64_t;
    virtual ~ZuListLibrary() = default;

    // The library object's records, or nothing while there is none.
    static ZuListLibrary& standard();

    virtual Index recordCount() const;
    virtual double lengthSeconds(Index record) const;
    // Play length of rows first..last of `records`.
    virtual double lengthSecondsRecsList(const std::vector<Index>& records, Index first,
                                         Index last) const;
    virtual std::int64_t inPlaylistMark(Index record) const;
    virtual void setInPlaylistMark(Index record, std::int64_t mark);
    virtual void inPlaylistMarkClearAll();
    // The marks of rows in the playlist (1) back to 0; the played marks (2) stay.
    virtual void inPlaylistMarkClearInPlaylist();

    virtual QString title(Index record) const;
    virtual QString album(Index record) const;
    virtual QString categories(Index record) const;
    virtual QString filepath(Index record) const;
    // The record's media file as the library finds it (asking nobody); empty when missing.
    virtual QString songFile(Index record) const;
    virtual QString artistFull(Index record) const;
    // The artist with the last name first, as the library's artist order sorts it.
    virtual QString artistFullLastFirst(Index record) const;
    virtual QString bpm(Index record) const;
    virtual QString year(Index record) const;
    virtual QString UniqueID(Index record) const;
    virtual QString playCountWithVerb(Index record) const;
    virtual QString segueTime(Index record) const;
    virtual QString introTime(Index record) const;
    virtual double introTimeSecondsREL(Index record) const;
    virtual QString endingType(Index record) const;
    virtual bool isVideo(Index record) const;
    virtual std::int64_t needsASS(Index record) const;
    // The record's label colour (0xAARRGGBB), 0 for none; `fresh` recomputes it.
    virtual std::uint32_t labelColor(Index record, bool fresh) const;
    virtual QString formatSongTag(Index record) const;
    // The record's stored bit rate ("128 kbps"); empty while none is stored. Never opens a
    // file: a rate is measured by the lists' worker (ZuListFileFacts) and kept here.
    virtual QString bitrate(Index record) const;
    virtual void keepBitrate(Index record, double kbps);
};

class ZuListHost {
  public:
    using Index = std::int64_t;
    virtual ~ZuListHost() = default;

    virtual Index currentPlayingRecord() const = 0;
    virtual bool playlistStarted() const = 0;
    // Play position of the current track and the segue length of the current deck, seconds.
    virtual double movieticks() const = 0;
    virtual double currentDeckLengthSegueTime() const = 0;
    // The library pane's sort text and the playlist previewed in the open-playlists pane.
    virtual QString sortLib() const = 0;
    virtual QString previewPlaylistName() const = 0;
    virtual bool enableTagTips() const = 0;
    // Hover tips show the track's artwork.
    virtual bool showAlbumArt() const = 0;
    virtual bool requestsViewOn() const = 0;
    // A listener request highlighted in the lists.
    virtual bool isHighlightedRequest(Index record) const = 0;

    // Restarts the delay after which the coming-up outputs are written.
    virtual void saveComingUp() = 0;
    // The rows-displayed button of the playlist pane (or the library pane) shows `icon`.
    virtual void rowsDisplayedIcon(bool playlist, const QString& icon) = 0;
    // The track menu: the record the handlers act on, then the chosen item's handler.
    virtual void setCurrentSelectedRecord(Index record) = 0;
    virtual void runTrackMenuItem(const QString& itemName) = 0;
    // Whether a handler answers that track menu item (an item without one is disabled).
    virtual bool trackMenuItemAnswered(const QString& itemName) const = 0;
    // Flashes the playlist's selection button `times` times, then runs `action` (none when
    // empty), now or queued.
    virtual void selectButtFlash(int times, const QString& action, bool queued) = 0;
    // Empties the report window's text area and shows the warning as its popover.
    virtual void reportPopover(const QString& warning) = 0;

    // Keys of the lists: a presentation remote's key (true when it ran a command), the
    // focus moved to the library (1) or playlist (2) pane's list with a cursor there, and
    // the sound-effect hot keys while the ~ key is held.
    virtual bool keynoteShortcut(const QString& key) = 0;
    virtual void focusPaneList(int kselIndex) = 0;
    virtual bool hotKeyHeld() const = 0;
    virtual void playHotKey(const QString& key) = 0;
};

// No main window: nothing plays, nothing is shown and nothing happens.
class ZuListHostDefaults : public ZuListHost {
  public:
    Index currentPlayingRecord() const override { return 0; }
    bool playlistStarted() const override { return false; }
    double movieticks() const override { return 0; }
    double currentDeckLengthSegueTime() const override { return 0; }
    QString sortLib() const override { return {}; }
    QString previewPlaylistName() const override { return {}; }
    bool enableTagTips() const override { return false; }
    bool showAlbumArt() const override { return false; }
    bool requestsViewOn() const override { return false; }
    bool isHighlightedRequest(Index) const override { return false; }

    void saveComingUp() override {}
    void rowsDisplayedIcon(bool, const QString&) override {}
    void setCurrentSelectedRecord(Index) override {}
    void runTrackMenuItem(const QString&) override {}
    bool trackMenuItemAnswered(const QString&) const override { return false; }
    void selectButtFlash(int, const QString&, bool) override {}
    void reportPopover(const QString&) override {}
    bool keynoteShortcut(const QString&) override { return false; }
    void focusPaneList(int) override {}
    bool hotKeyHeld() const override { return false; }
    void playHotKey(const QString&) override {}
};
template <>
struct SeamDefault<ZuListHost> {
    using type = ZuListHostDefaults;
};
