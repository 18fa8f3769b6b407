#pragma once
// What the title overlay reaches of the rest of the program: the playing track and its
// texts, the main window's cover view, the play log's pending write, the logging exclusions
// and the player host's video window. The main window installs the program's answers; tests
// hand the window a double. Main thread only.
#include <QString>
#include <cstdint>

class QWidget;

class VideoTitlesHost {
  public:
    virtual ~VideoTitlesHost() = default;

    struct TrackTexts {
        QString title, artist, album, year;
    };

    // form1.currentPlayingRecord: the record on air, 0 for none.
    virtual std::int64_t currentPlayingRecord() = 0;
    // The record's title, artist for display, album and year.
    virtual TrackTexts trackTexts(std::int64_t record) = 0;
    // The main window's cover view shows a real cover (not the placeholder).
    virtual bool coverShown() = 0;
    // A play-log line, or the track's picture, waits to be written; a new track is shown
    // once it is out.
    virtual bool playLogWritePending() = 0;
    // The file of the record's picture as the play log wrote it for the track on air; empty
    // when none was written for it (no cover, or its write failed).
    virtual QString nowPlayingPicture(std::int64_t record) = 0;
    // The record's categories keep it out of the logs.
    virtual bool excludedFromLogging(std::int64_t record) = 0;
    // The player host's video window, or none; and whether it shows video.
    virtual QWidget* videoWindow() = 0;
    virtual bool videoShowing() = 0;
};
