/*
 * Gathers the bytes of one HTTP request head until its blank line arrives, then splits it into
 * method, path, query and headers. feed() buffers, applies the size cap and hands a finished head
 * to parse(). Once the state leaves Incomplete the buffer is emptied and later bytes are ignored,
 * so one object reads one request. Path and query go through decodeRequestText, while header
 * values stay raw bytes.
 */
#include "network/HttpRequest.h"

#include <QByteArrayList>
#include <QStringDecoder>
#include <QUrl>

namespace network {
namespace {

// Mac Roman's upper half, for request texts that are not UTF-8.
QString fromMacRoman(const QByteArray& bytes) {
    static const char16_t high[128] = {
        0xC4,   0xC5,   0xC7,   0xC9,   0xD1,   0xD6,   0xDC,   0xE1,   0xE0,   0xE2,   0xE4,
        0xE3,   0xE5,   0xE7,   0xE9,   0xE8,   0xEA,   0xEB,   0xED,   0xEC,   0xEE,   0xEF,
        0xF1,   0xF3,   0xF2,   0xF4,   0xF6,   0xF5,   0xFA,   0xF9,   0xFB,   0xFC,   0x2020,
        0xB0,   0xA2,   0xA3,   0xA7,   0x2022, 0xB6,   0xDF,   0xAE,   0xA9,   0x2122, 0xB4,
        0xA8,   0x2260, 0xC6,   0xD8,   0x221E, 0xB1,   0x2264, 0x2265, 0xA5,   0xB5,   0x2202,
        0x2211, 0x220F, 0x3C0,  0x222B, 0xAA,   0xBA,   0x3A9,  0xE6,   0xF8,   0xBF,   0xA1,
        0xAC,   0x221A, 0x192,  0x2248, 0x2206, 0xAB,   0xBB,   0x2026, 0xA0,   0xC0,   0xC3,
        0xD5,   0x152,  0x153,  0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0xF7,   0x25CA,
        0xFF,   0x178,  0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0xB7,   0x201A,
        0x201E, 0x2030, 0xC2,   0xCA,   0xC1,   0xCB,   0xC8,   0xCD,   0xCE,   0xCF,   0xCC,
        0xD3,   0xD4,   0xF8FF, 0xD2,   0xDA,   0xDB,   0xD9,   0x131,  0x2C6,  0x2DC,  0xAF,
        0x2D8,  0x2D9,  0x2DA,  0xB8,   0x2DD,  0x2DB,  0x2C7};
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, byte 0x80 would be negative and pass the b < 128 test; as unsigned
        // it is 128 and picks entry 0.
        const auto b = static_cast<unsigned char>(c);
        out += b < 128 ? QChar(b) : QChar(high[b - 128]);
    }
    return out;
}

}  // namespace

QString decodeRequestText(const QByteArray& percentEncoded) {
    QByteArray bytes = percentEncoded;
    // Done before percent-decoding so that an encoded plus survives: "a+b%2Bc" gives "a b+c".
    bytes.replace('+', ' ');
    bytes = QByteArray::fromPercentEncoding(bytes);
    // Stateless makes a sequence cut off at the end count as an error too, which sends the whole
    // text to Mac Roman.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromMacRoman(bytes) : text;
}

HttpRequest::State HttpRequest::feed(const QByteArray& bytes) {
    if (state_ != State::Incomplete) return state_;
    buffer_.append(bytes);
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    const qsizetype endLf = buffer_.indexOf("\n\n");
    const bool complete = end >= 0 || endLf >= 0;
    // Only the head is measured, up to whichever blank line comes first, so body bytes behind it
    // do not count. Until one arrives the whole buffer is measured: 8192 bytes pass, 8193 are
    // TooLarge.
    if ((complete ? std::min(end < 0 ? buffer_.size() : end, endLf < 0 ? buffer_.size() : endLf)
                  : buffer_.size()) > kMaxHeadBytes) {
        state_ = State::TooLarge;
        buffer_.clear();
        return state_;
    }
    if (!complete) return state_;
    state_ = parse();
    buffer_.clear();
    return state_;
}

HttpRequest::State HttpRequest::parse() {
    QByteArray head = buffer_;
    head.replace("\r\n", "\n");
    const QByteArrayList lines = head.left(head.indexOf("\n\n")).split('\n');
    const QByteArrayList request = lines.value(0).split(' ');
    if (request.size() != 3 || !request[2].startsWith("HTTP/1.")) return State::Bad;
    for (const char c : request[0])
        if (c < 'A' || c > 'Z') return State::Bad;
    if (!request[1].startsWith('/')) return State::Bad;
    method_ = QString::fromLatin1(request[0]);
    const QByteArray target = request[1];
    // Split before decoding, so an encoded %3F stays part of the path.
    const qsizetype q = target.indexOf('?');
    path_ = decodeRequestText(q < 0 ? target : target.left(q));
    query_ = q < 0 ? QString() : decodeRequestText(target.mid(q + 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0) return State::Bad;
        // A repeated header replaces the earlier one, so the last value wins.
        headers_.insert(lines[i].left(colon).trimmed().toLower(),
                        lines[i].mid(colon + 1).trimmed());
    }
    return State::Complete;
}

}  // namespace network
