#pragma once
// Reads a whole playlist file into its entries: the input stream's lines through the line
// rules, with the columns the file's header names (or the defaults).
#include <QString>
#include <vector>

#include "library/playlistfile/zuMetadataItem.h"

struct PlaylistFileContents {
    bool opened = false;
    QString error;  // the message for the operator when the file was not opened
    std::vector<zuMetadataItem> items;
};

PlaylistFileContents readPlaylistFile(const QString& path);
// The same over bytes in memory; `path` names the file (its folder resolves relative paths).
PlaylistFileContents readPlaylistBytes(const QByteArray& bytes, const QString& path);
