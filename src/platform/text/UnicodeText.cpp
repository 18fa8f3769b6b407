/*
 * Strips accents through Unicode decomposition and reads bytes that may mix UTF-8 with Mac Roman.
 * utf8SequenceLength is the shared step: isValidUtf8 walks a buffer with it, and the fallback
 * reader uses it to split one into well-formed runs and stray bytes.
 */
#include "platform/text/UnicodeText.h"

#include "platform/text/MacRoman.h"

namespace platform {

QString removeAccents(const QString& text) {
    // Fast path: plain ASCII has no marks.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return text;

    // Here "é" becomes "e" followed by U+0301, so the loop can drop the mark alone. A letter
    // without a decomposition, such as "ø", stays as it is.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
            cat == QChar::Mark_Enclosing)
            continue;
        stripped.append(c);
    }
    // Decomposition also splits what carries no mark, such as Hangul syllables; this joins them
    // again.
    return stripped.normalized(QString::NormalizationForm_C);
}

bool isValidUtf8(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size();) {
        const int len = utf8SequenceLength(bytes, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

int utf8SequenceLength(const QByteArray& bytes, qsizetype pos) {
    const qsizetype n = bytes.size();
    const auto at = [&](qsizetype i) -> unsigned {
        return i < n ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const auto cont = [&](qsizetype i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        const unsigned b = at(i);
        return i < n && b >= lo && b <= hi;
    };
    const unsigned b = at(pos);
    // at() gives 0 past the end, which the ASCII test below would take for a one-byte sequence, so
    // this check comes first.
    if (pos >= n) return 0;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return cont(pos + 1) ? 2 : 0;
    // The narrowed second byte keeps out overlong forms after E0 and F0, surrogates after ED, and
    // values above U+10FFFF after F4.
    if (b == 0xE0) return cont(pos + 1, 0xA0) && cont(pos + 2) ? 3 : 0;
    if (b == 0xED) return cont(pos + 1, 0x80, 0x9F) && cont(pos + 2) ? 3 : 0;
    if (b >= 0xE1 && b <= 0xEF) return cont(pos + 1) && cont(pos + 2) ? 3 : 0;
    if (b == 0xF0) return cont(pos + 1, 0x90) && cont(pos + 2) && cont(pos + 3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3) return cont(pos + 1) && cont(pos + 2) && cont(pos + 3) ? 4 : 0;
    if (b == 0xF4) return cont(pos + 1, 0x80, 0x8F) && cont(pos + 2) && cont(pos + 3) ? 4 : 0;
    return 0;
}

QString utf8WithMacRomanFallback(const QByteArray& bytes) {
    if (isValidUtf8(bytes)) return QString::fromUtf8(bytes);
    QString out;
    out.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int len = utf8SequenceLength(bytes, i);
        if (len > 0) {
            i += len;
            continue;
        }
        // For the bytes 61 8E 62, the run "a" is flushed, 8E is converted alone, and the next run
        // starts at index 2.
        out += QString::fromUtf8(bytes.mid(runStart, i - runStart));
        out += macRomanToUnicode(bytes.mid(i, 1));
        runStart = ++i;
    }
    out += QString::fromUtf8(bytes.mid(runStart));
    return out;
}

}  // namespace platform
