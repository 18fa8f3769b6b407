#pragma once
// Turns the lines of a playlist file into entries (zuMetadataItem): directive lines (":")
// become items whose title is the whole line, comments ("#") are skipped, and every other
// line names a track by its columns, a URL, a file path or a title and artist.
//
// Lines of M3U lists: an "#EXTINF:" line gives the next entry its display text, everything
// after the first comma outside quotes, read as "Artist - Title" the way other players
// write it. Paths may use backslashes; relative paths resolve against the playlist's own
// folder, and "file://" URLs become local paths.
//
// A line longer than any entry (a damaged file, or one that is no playlist) names no track
// and no directive: its entry is titled "Unreadable line of N characters: " and the start
// of the line, so that the load reports it among the entries it skipped, and no window
// ever gets the whole line.
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "library/playlistfile/zuMetadataItem.h"

struct PlaylistColumns {
    int name = 1, artist = 2, location = 24, uniqueID = 25;
};

class PlaylistLineRules {
  public:
    // The longest line read: room for a full line of 25 columns with a whole path in it.
    static constexpr qsizetype kMaxLineChars = 16384;
    // A directive carries a name or a label (a playlist, a category, a marker).
    static constexpr qsizetype kMaxDirectiveChars = 1024;

    // `folder` is the folder of the playlist file, for relative paths (empty: none).
    PlaylistLineRules(PlaylistColumns columns, bool tabbed, QString folder);

    // The entry of the next line, or none; lines must come in file order.
    std::optional<zuMetadataItem> item(const QString& line);
    // Takes the line before the first one given to item(), for rules that start reading
    // inside a file (a chunk read on its own): only an "#EXTINF:" line is kept.
    void follow(const QString& line);

    // The display text of an "#EXTINF:" line split into artist and title.
    static void readExtinf(const QString& line, QString& title, QString& artist);

  private:
    static bool tooLong(const QString& line);
    static zuMetadataItem unreadable(const QString& line);
    using Fields = std::vector<QStringView>;
    // Cuts the line at its tabs into fields_ (views into the line; the buffer is kept from
    // line to line, so a long file makes no list per line).
    void splitFields(const QString& line);
    void readColumns(const Fields& fields, zuMetadataItem& item) const;
    bool readUrl(const QString& line, const QString& previous, zuMetadataItem& item) const;
    bool readPath(const QString& line, const QString& previous, zuMetadataItem& item) const;
    static void takeExtinf(const QString& previous, zuMetadataItem& item);

    PlaylistColumns columns_;
    bool tabbed_;
    QString folder_;
    QString previous_;
    Fields fields_;
};
