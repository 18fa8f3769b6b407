#pragma once
// Decoding one frame of a loaded ID3v2 tag (versions 2.2, 2.3 and 2.4).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ReadTagsMod {

struct ID3Tag;

// The value of the frame `frameId` (or "iTunNORM", the Sound Check comment): UTF-8 text
// for text and comment frames, the image bytes for "APIC"/"PIC" (which also sets
// *albumArtFormat), the raw Sound Check text, or a deck level (0 to 510) as decimal text for
// "RVA", "RVAD", "RVA2" and "XRVA". Empty when the tag has no such frame.
QByteArray ID3GetTagV2(const ID3Tag& tag, const QString& frameId,
                       QString* albumArtFormat = nullptr);

// The bytes of every pair exchanged; a last odd byte stays.
QByteArray convertEndian(QByteArrayView data);

}  // namespace ReadTagsMod
