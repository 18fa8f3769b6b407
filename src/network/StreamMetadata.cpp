/*
 * Reads the opening bytes of a radio stream and digs the current title out of its first metadata
 * block. getStreamMetadata takes the interval from the response headers, icyTitleFromBody uses it
 * to find the block, and icyStreamTitle cuts out the title, which is decoded and then cleaned. A
 * step that finds nothing gives an empty text.
 */
#include "network/StreamMetadata.h"

#include <QList>
#include <QStringDecoder>

#include "network/CurlTransfer.h"

namespace network {
namespace {

int metaintOf(const QByteArray& headers) {
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith("icy-metaint:")) return l.mid(12).trimmed().toInt();
    }
    return 0;
}

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

}  // namespace

QString cleanRemoteText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isNull() && c.category() != QChar::Other_Control &&
            c.category() != QChar::Other_Format)
            out += c;
    return out.simplified().left(500);
}

QString icyStreamTitle(const QByteArray& block) {
    const QByteArray key = "StreamTitle='";
    const qsizetype start = block.indexOf(key);
    if (start < 0) return {};
    const qsizetype from = start + key.size();
    qsizetype end = block.indexOf("';", from);
    // Without "';" the last quote ends the title; if that is the opening quote, it lies before
    // `from`, and the next NUL or the block's end is taken instead.
    if (end < 0) end = block.lastIndexOf('\'');
    if (end < from) end = block.indexOf('\0', from);
    if (end < from) end = block.size();
    return cleanRemoteText(decodeText(block.mid(from, end - from)));
}

QString icyTitleFromBody(const QByteArray& body, int metaint) {
    if (metaint <= 0 || body.size() <= metaint) return {};
    // The byte after the audio counts units of 16: with metaint 16000 and a byte of 3, the block
    // is the 48 bytes from 16001. The cast keeps counts above 127 positive.
    const int length = static_cast<unsigned char>(body.at(metaint)) * 16;
    if (length == 0 || body.size() < metaint + 1 + length) return {};
    return icyStreamTitle(body.mid(metaint + 1, length));
}

QString getStreamMetadata(const QString& input) {
    QString url = input.trimmed();
    if (url.startsWith(QLatin1String("icy://"), Qt::CaseInsensitive))
        url = QStringLiteral("http://") + url.mid(6);
    TransferLimits limits;
    limits.connectTimeoutS = 4;
    limits.totalTimeoutS = 6;
    limits.stallTimeoutS = 4;
    limits.maxBytes = 70000;  // one metadata interval of a usual server and its block
    const FetchResult r = fetch(url, limits, {QByteArrayLiteral("Icy-MetaData: 1")});
    const int metaint = metaintOf(r.headers);
    // At this limit the longest block still fits the byte limit above: 65000 + 1 + 255 * 16 =
    // 69081.
    if (metaint <= 0 || metaint > 65000) return {};
    return icyTitleFromBody(r.body, metaint);
}

}  // namespace network
