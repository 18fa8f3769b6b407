/*
 * Shapes single values for the report lines: padding, ASCII conversion, cleaning for CSV or
 * delimited files, durations and category matching. The functions keep no state between calls
 * apart from one constant table, built at its first use.
 */
#include "logging/reports/ReportText.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "core/PlainText.h"

namespace reports {

namespace {

// Letters that decomposition does not bring to ASCII.
const QHash<QChar, QString>& spelledOut() {
    static const QHash<QChar, QString> table = {
        {QChar(0x00DF), QStringLiteral("ss")}, {QChar(0x00E6), QStringLiteral("ae")},
        {QChar(0x00C6), QStringLiteral("AE")}, {QChar(0x0153), QStringLiteral("oe")},
        {QChar(0x0152), QStringLiteral("OE")}, {QChar(0x00F8), QStringLiteral("o")},
        {QChar(0x00D8), QStringLiteral("O")},  {QChar(0x0111), QStringLiteral("d")},
        {QChar(0x0110), QStringLiteral("D")},  {QChar(0x0142), QStringLiteral("l")},
        {QChar(0x0141), QStringLiteral("L")},  {QChar(0x00FE), QStringLiteral("th")},
        {QChar(0x00DE), QStringLiteral("TH")}, {QChar(0x00F0), QStringLiteral("d")},
        {QChar(0x00D0), QStringLiteral("D")},  {QChar(0x2018), QStringLiteral("'")},
        {QChar(0x2019), QStringLiteral("'")},  {QChar(0x201C), QStringLiteral("\"")},
        {QChar(0x201D), QStringLiteral("\"")}, {QChar(0x2013), QStringLiteral("-")},
        {QChar(0x2014), QStringLiteral("-")},  {QChar(0x2026), QStringLiteral("...")},
        {QChar(0x00A0), QStringLiteral(" ")},
    };
    return table;
}

}  // namespace

QString LSet(const QString& text, int width) {
    if (width <= 0) return {};
    return text.size() >= width ? text.left(width) : text + QString(width - text.size(), u' ');
}

QString toAscii(const QString& text) {
    // Plain ASCII text comes back as it is, without the per-character work below.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; }))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        // The table goes first, since decomposition would leave "ß" or "æ" whole and they would
        // end as "?".
        if (const auto it = spelledOut().constFind(c); it != spelledOut().cend()) {
            out += *it;
            continue;
        }
        bool any = false;
        // "é" splits into "e" and a combining accent; only the "e" is under 128, so the accent
        // falls away.
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD)) {
            if (d.unicode() < 128) {
                out += d;
                any = true;
            }
        }
        if (!any) out += u'?';
    }
    return out;
}

QString csvValue(const QString& text) {
    QString out = plaintext::oneLine(text, plaintext::Tabs::Kept);
    // A value a"b becomes a""b, which a CSV reader turns back into a"b.
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return out;
}

QString plainValue(const QString& text, const QStringList& separators) {
    QString out = plaintext::oneLine(text);
    // A separator of several characters gives way to one space: with "||", "a||b" becomes "a b".
    for (const QString& separator : separators) out.replace(separator, QStringLiteral(" "));
    return out;
}

QString hhmmss(qint64 seconds) {
    // A negative span counts as zero. 3725 seconds are 1 hour, 2 minutes and 5 seconds:
    // "01:02:05".
    if (seconds < 0) seconds = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool inExcludeCategoryList(const QString& categories, const QString& filter) {
    if (categories.isEmpty()) return false;
    // Slashes around both sides limit a match to whole names: "/Jazz/News/" holds "/news/" but not
    // "/New/". Blanks beside a slash are part of the name.
    const QString haystack = u'/' + categories + u'/';
    for (const QString& item : filter.split(u'/', Qt::SkipEmptyParts))
        if (haystack.contains(u'/' + item + u'/', Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace reports
