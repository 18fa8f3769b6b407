// libFuzzer target: bytes as a whole MP4 file through the atom walk and every key the MP4
// path, the Sound Check read and the artwork ask for.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "library/tags/MP4Atoms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const char* const keys[] = {"©nam", "sonm", "©ART", "soar", "©day", "©alb",  "soal",
                                       "gnre", "©gen", "©cmt", "tmpo", "©com", "soco",  "©swf",
                                       "©wrt", "cprt", "©cpy", "©lab", "©phg", "LABEL", "3xid",
                                       "©isr", "ISRC", "ASIN", "NORM", "covr"};
    ReadTagsMod::MP4Items items;
    if (!ReadTagsMod::readMP4Data(bytes, true, items)) return 0;
    QString format;
    for (const char* key : keys) {
        ReadTagsMod::AACReadTag(items, QString::fromUtf8(key), false, &format);
        ReadTagsMod::AACReadTag(items, QString::fromUtf8(key), true, &format);
    }
    return 0;
}
