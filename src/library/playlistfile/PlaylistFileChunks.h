#pragma once
// A playlist file opened and checked (its encoding, header and columns known), whose lines
// can be read in chunks on several threads at once: each chunk is cut at line starts, reads
// with its own decoder and line rules, and takes the line before it into account (an
// "#EXTINF:" line names the entry after it). The chunks' entries, in chunk order, are the
// entries of reading the whole file at once.
#include <QString>
#include <vector>

#include "library/playlistfile/PlaylistInputStream.h"
#include "library/playlistfile/PlaylistLineRules.h"
#include "library/playlistfile/zuMetadataItem.h"

class PlaylistFileChunks {
  public:
    // Opens a file, or bytes in memory (`path` names the file: its folder resolves relative
    // paths); false with errorText() set when it cannot be read or is refused.
    bool open(const QString& path);
    bool openBytes(const QByteArray& bytes, const QString& path);
    const QString& errorText() const { return stream_.errorText(); }

    // Cuts the lines into up to `wanted` chunks of about equal size, none smaller than
    // `minBytes`; returns how many there are. An opened file is one chunk, and so is every
    // UTF-16 file.
    int cut(int wanted, qsizetype minBytes);
    int chunkCount() const { return static_cast<int>(cuts_.size()) - 1; }
    // The entries of one chunk, in file order. Chunks may be read at the same time.
    std::vector<zuMetadataItem> readChunk(int chunk) const;

  private:
    void opened(const QString& path);

    PlaylistInputStream stream_;  // holds the bytes; each chunk reads its own stream over them
    PlaylistColumns columns_;
    QString folder_;
    std::vector<qsizetype> cuts_;  // chunk starts, then the end
};
