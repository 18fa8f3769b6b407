/*
 * Turns a server's error page into one short line for the report window. serverRespondedLine()
 * joins status, reason and the text from serverText(), which decodes character references, takes
 * the body, drops the tags and keeps the first line.
 */
#include "logging/server/ServerReplyText.h"

#include <QHash>
#include <QRegularExpression>

namespace serverlog {

namespace {

// The named references servers put in error pages, and numeric ones.
QString decodeReferences(const QString& text) {
    static const QRegularExpression reference(
        QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
    };
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        QString value = m.captured(0);
        bool ok = false;
        uint code = 0;
        if (name.startsWith(QLatin1String("#x")))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt(&ok, 10);
        // "&#65;" and "&#x41;" both become "A". A number that is 0, too large for Unicode or too
        // large for toUInt, and a name not in the table, leave the reference as it was written.
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            value = QString::fromUcs4(&c, 1);
        } else if (const auto n = named.constFind(name); n != named.cend()) {
            value = *n;
        }
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += value;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString withoutTags(QString text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return text.remove(tag);
}

}  // namespace

QString serverText(const QByteArray& page) {
    QString text = decodeReferences(QString::fromUtf8(page));
    const qsizetype body = text.indexOf(QLatin1String("<body>"), 0, Qt::CaseInsensitive);
    if (body >= 0) {
        // 6 is the length of "<body>". The text ends at a second "<body>" if there is one,
        // otherwise mid takes the rest with -1. A page without a plain "<body>" is used whole.
        const qsizetype from = body + 6;
        const qsizetype second = text.indexOf(QLatin1String("<body>"), from, Qt::CaseInsensitive);
        text = text.mid(from, second < 0 ? -1 : second - from);
    }
    text = withoutTags(text).trimmed();
    // Trimming came first, so leading blank lines do not count as the first line. At most 100
    // characters of it are kept.
    return text.section(u'\n', 0, 0).left(100).trimmed();
}

QString serverRespondedLine(int status, const QString& reason, const QByteArray& page) {
    return QStringLiteral("      Server Responded: %1 - %2 - %3")
        .arg(status)
        .arg(reason.trimmed(), serverText(page));
}

}  // namespace serverlog
