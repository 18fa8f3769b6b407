// libFuzzer target: bytes as a whole file through the ID3 open (start tag, ID3v1, end window,
// AIFF window) and every field lookup.
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "library/tags/ID3Tag.h"
#include "library/tags/ID3v1.h"
#include "library/tags/ID3v2Frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const char* const fields[] = {
        "artwork", "title",  "artist",     "album",    "year",     "comments",  "genre",
        "BPM",     "volume", "soundcheck", "composer", "lyricist", "publisher", "isrc"};
    for (bool aiff : {false, true}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ReadTagsMod::ID3Tag tag;
        if (!ReadTagsMod::ID3OpenDevice(buffer, aiff, tag)) continue;
        QString format;
        for (const char* f : fields) ReadTagsMod::ID3GetTag(tag, QString::fromLatin1(f), &format);
        ReadTagsMod::ID3GetTagV2(tag, QStringLiteral("XRVA"));
        // The same bytes taken as a tag of each version.
        for (int version = 2; version <= 4; ++version) {
            const ReadTagsMod::ID3Tag as{bytes, version};
            for (const char* id :
                 {"TIT2", "COMM", "APIC", "RVA2", "RVAD", "iTunNORM", "PIC", "COM", "RVA", "TT2"})
                ReadTagsMod::ID3GetTagV2(as, QString::fromLatin1(id), &format);
        }
    }
    return 0;
}
