#include "library/playlistfile/PlaylistTextDecoder.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/text/MacRoman.h"

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five bytes it leaves undefined keep their C1 code
// point, as Windows itself maps them. 0xA0..0xFF are Latin-1.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// past U+10FFFF, no sequence cut at the end.
bool validUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // Runs of plain ASCII, most of any playlist, eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char b = p[i];
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

PlaylistEncodingChoice choosePlaylistEncoding(QByteArrayView bytes, bool foreignList) {
    const auto at = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        return {PlaylistTextEncoding::Utf16BE, 2};
    }
    if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        return {PlaylistTextEncoding::Utf16LE, 2};
    }
    // M3U8 lists of some players begin with a UTF-8 byte-order mark.
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        return {PlaylistTextEncoding::Utf8, 3};
    }
    if (validUtf8(bytes)) return {PlaylistTextEncoding::Utf8, 0};
    return {foreignList ? PlaylistTextEncoding::Windows1252 : PlaylistTextEncoding::MacRoman, 0};
}

PlaylistTextDecoder::PlaylistTextDecoder(PlaylistTextEncoding encoding) : encoding_(encoding) {
    switch (encoding) {
        case PlaylistTextEncoding::Utf8:
            unicode_.emplace(QStringDecoder::Utf8, QStringDecoder::Flag::Default);
            break;
        case PlaylistTextEncoding::Utf16LE:
            unicode_.emplace(QStringDecoder::Utf16LE, QStringDecoder::Flag::Default);
            break;
        case PlaylistTextEncoding::Utf16BE:
            unicode_.emplace(QStringDecoder::Utf16BE, QStringDecoder::Flag::Default);
            break;
        case PlaylistTextEncoding::MacRoman:
        case PlaylistTextEncoding::Windows1252:
            break;
    }
}

QString PlaylistTextDecoder::decode(QByteArrayView bytes) {
    QString out;
    decodeInto(bytes, out);
    return out;
}

void PlaylistTextDecoder::decodeInto(QByteArrayView bytes, QString& out) {
    // A shared text keeps its characters; the new ones go into room of their own.
    if (!out.isDetached()) out = QString();
    if (unicode_) {
        out.resize(unicode_->requiredSpace(bytes.size()));
        const QChar* end = unicode_->appendToBuffer(out.data(), bytes);
        out.truncate(end - out.constData());
        return;
    }
    out.resize(bytes.size());
    QChar* o = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *o++ = QChar(b);
        } else if (encoding_ == PlaylistTextEncoding::MacRoman) {
            *o++ = platform::macRomanChar(b);
        } else {
            *o++ = QChar(b < 0xA0 ? kWindows1252[b - 0x80] : char16_t(b));
        }
    }
}
