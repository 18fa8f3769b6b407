/*
 * Scans UTF-8 bytes once, stopping at the first sign of a wrong decoding.
 */
#include "library/tags/TagText.h"

namespace tagtext {

bool checkText(QByteArrayView text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        // A tab counts as wrong too.
        if ((c < 32 && c != 10 && c != 13) || c == 0x7F) return true;
        // C2 A0, the no-break space, passes.
        if (c == 0xC2 && i + 1 < n && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F) return true;
        if (c == 0xCB && i + 3 < n && p[i + 1] == 0x87 && p[i + 2] == 0xCB && p[i + 3] == 0x9B)
            return true;
    }
    return false;
}

}  // namespace tagtext
