#pragma once
// Fields of an ID3v1 tag (the last 128 bytes of a file, beginning "TAG").
#include <QByteArray>
#include <QString>

namespace ReadTagsMod {

struct ID3Tag;

// "title", "artist", "album", "year", "comments" (bytes up to the first NUL, taken as they
// are) and "genre" (the genre byte as "(n)"); empty for other names or when the loaded tag
// is not an ID3v1 tag.
QByteArray ID3GetTagV1(const ID3Tag& tag, const QString& fieldName);

}  // namespace ReadTagsMod
