#pragma once
// A playlist file opened and checked (its encoding, header and columns known), whose lines
// can be read in parts on several threads at once: each part is cut at line starts, reads
// with its own decoder and line rules, and takes the line before it into account (an
// "#EXTINF:" line names the entry after it). The parts' entries, in part order, are the
// entries of reading the whole file at once.
#include <QString>
#include <vector>

#include "library/playlistfile/PlaylistInputStream.h"
#include "library/playlistfile/PlaylistLineRules.h"
#include "library/playlistfile/zuMetadataItem.h"

class PlaylistFileParts {
  public:
    // Opens a file, or bytes in memory (`path` names the file: its folder resolves relative
    // paths); false with errorText() set when it cannot be read or is refused.
    bool open(const QString& path);
    bool openBytes(const QByteArray& bytes, const QString& path);
    const QString& errorText() const { return stream_.errorText(); }

    // Cuts the lines into up to `wanted` parts of about equal size, none smaller than
    // `minBytes`; returns how many there are. An opened file is one part, and so is every
    // UTF-16 file.
    int cut(int wanted, qsizetype minBytes);
    int partCount() const { return static_cast<int>(cuts_.size()) - 1; }
    // The entries of one part, in file order. Parts may be read at the same time.
    std::vector<zuMetadataItem> readPart(int part) const;

  private:
    void opened(const QString& path);

    PlaylistInputStream stream_;  // holds the bytes; each part reads its own stream over them
    PlaylistColumns columns_;
    QString folder_;
    std::vector<qsizetype> cuts_;  // part starts, then the end
};
