#pragma once
// What an address is: a live stream, a file or feed to download, or the downloads folder's
// file for it. Pure text work, no network.
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace network {

// The podcast directory and store host names whose pages count as directory-like.
QStringList defaultDirectoryHosts();

// encodedecode.isStreamingURL: true when the address names a live stream rather than a file
// or a feed to download. Case is ignored; an internal failure gives false.
bool isStreamingURL(const QString& text,
                    const QStringList& directoryHosts = defaultDirectoryHosts());

// encodedecode.isURLPath: the text contains "://".
inline bool isURLPath(const QString& text) { return text.contains(QLatin1String("://")); }

// The file name a download of `url` gets in the downloads folder: the address without its
// scheme and login, "/" and ":" made "_", cut to 230 characters, with the extension of its
// last five characters (before "?"); empty when nothing is left.
QString downloadFileName(const QString& url);
// encodedecode.ConvertURLToDownloadFolderItem: that name in `downloadsFolder`; none
// (an empty QFileInfo) when the name is empty.
QFileInfo ConvertURLToDownloadFolderItem(const QString& url, const QString& downloadsFolder);

}  // namespace network
