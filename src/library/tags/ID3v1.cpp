/*
 * Reads one field of an ID3v1 tag straight from fixed places in its 128 bytes, keeping no state
 * between calls. Text fields come from a table of offsets and widths, while the genre byte is
 * returned as a number in brackets.
 */
#include "library/tags/ID3v1.h"

#include "core/CatchAll.h"
#include "library/tags/ID3Tag.h"

namespace ReadTagsMod {

QByteArray ID3GetTagV1(const ID3Tag& tag, const QString& fieldName) {
    return catchAll("ReadTagsMod.ID3GetTagV1", [&]() -> QByteArray {
        if (tag.version != 1 || tag.raw.size() < 128) return {};
        struct Field {
            const char* name;
            int offset;
            int width;
        };
        // Offsets count from the "T" of "TAG": the title starts at 3 and ends where the artist
        // starts, 3 + 30 = 33.
        static constexpr Field fields[] = {{"title", 3, 30},
                                           {"artist", 33, 30},
                                           {"album", 63, 30},
                                           {"year", 93, 4},
                                           {"comments", 97, 30}};
        for (const Field& f : fields) {
            if (fieldName.compare(QLatin1String(f.name), Qt::CaseInsensitive) != 0) continue;
            const QByteArray bytes = tag.raw.mid(f.offset, f.width);
            // Text that fills its field has no NUL, so a four-digit year comes back whole.
            const qsizetype nul = bytes.indexOf('\0');
            return nul < 0 ? bytes : bytes.left(nul);
        }
        if (fieldName.compare(QLatin1String("genre"), Qt::CaseInsensitive) == 0) {
            // A zero genre byte is "Blues" by the ID3v1 list, kept as such.
            const int genre = static_cast<unsigned char>(tag.raw[127]);
            return '(' + QByteArray::number(genre) + ')';
        }
        return {};
    });
}

}  // namespace ReadTagsMod
