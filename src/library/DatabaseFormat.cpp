/*
 * Converts between the library file's bytes and program values; apart from the version texts,
 * which come from the application object, results depend on the arguments alone. A reader can step
 * through the bytes with the line splitter, tell header lines from field lines, take the tag from
 * the front and the value from the fifth byte, and hand that value to the number, colour or text
 * converters. Text that does not begin with a number gives 0 rather than an error.
 */
#include "library/DatabaseFormat.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dbformat {

QByteArray colorText(std::uint32_t value) {
    // Only the digits are upper-cased, so the prefix keeps its small h: 255 gives "&h000000FF".
    return QByteArrayLiteral("&h") + QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
}

std::uint32_t colorFromText(QStringView text) {
    text = text.trimmed();
    QStringView digits;
    if (text.startsWith(u"&h", Qt::CaseInsensitive)) {
        digits = text.mid(2);
    } else if (text.startsWith(u'#')) {
        digits = text.mid(1);
    } else {
        return 0;
    }
    // More than eight digits would not fit 32 bits. "#FF8000" passes and gives 0x00FF8000, with an
    // alpha byte of 0.
    if (digits.isEmpty() || digits.size() > 8) return 0;
    bool ok = false;
    const auto value = digits.toUInt(&ok, 16);
    return ok ? value : 0;
}

namespace {

qsizetype skipBlanks(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

}  // namespace

std::int64_t leadingInteger(QByteArrayView text) {
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (INT64_MAX - 9) / 10) break;  // saturate instead of overflowing
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::uint64_t leadingUnsigned(QByteArrayView text) {
    qsizetype i = skipBlanks(text);
    // No minus is accepted, so "-5" stops at once and gives 0 instead of wrapping to a huge value.
    if (i < text.size() && text[i] == '+') ++i;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (UINT64_MAX - 9) / 10) break;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return value;
}

double leadingNumber(QByteArrayView text) {
    const qsizetype start = skipBlanks(text);
    qsizetype i = start;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    }
    // The copy holds just the sign, digits and point, so strtod never sees an exponent or "inf"
    // from the text.
    const QByteArray number = text.sliced(start, i - start).toByteArray();
    char* end = nullptr;
    const double value = std::strtod(number.constData(), &end);
    // A run of digits too long for a double comes back as infinity and is turned into 0.
    return std::isfinite(value) ? value : 0.0;
}

QString oneLine(const QString& value, QStringView replacement) {
    if (!value.contains(u'\n') && !value.contains(u'\r')) return value;
    QString out = value;
    // The pair goes first; otherwise CR LF would become two replacements.
    out.replace(QStringLiteral("\r\n"), replacement.toString());
    out.replace(u'\r', replacement.toString());
    out.replace(u'\n', replacement.toString());
    return out;
}

QByteArray escapedLineText(QStringView value) {
    QByteArray out = value.toUtf8();
    // Percent must be escaped first, or the "%" of a fresh "%0D" would itself turn into "%250D".
    out.replace("%", "%25");
    out.replace("\r", "%0D");
    out.replace("\n", "%0A");
    return out;
}

QString exactLineText(QByteArrayView escaped) {
    QByteArray out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        // Decoding is one pass from left to right, so "%250A" gives the text "%0A" and not a line
        // feed. Near the end the slice is shorter than three bytes and matches no code.
        const QByteArrayView code = escaped.sliced(i, std::min<qsizetype>(3, escaped.size() - i));
        if (code == "%25" || code == "%0D" || code == "%0A" || code == "%0a" || code == "%0d") {
            out.append(code == "%25" ? '%' : (code[2] == 'A' || code[2] == 'a') ? '\n' : '\r');
            i += 2;
        } else {
            out.append(escaped[i]);
        }
    }
    return QString::fromUtf8(out);
}

bool holdsLineBreak(QStringView value) { return value.contains(u'\n') || value.contains(u'\r'); }

bool isHeaderLine(QByteArrayView line) {
    return line.size() >= 3 && (line[0] == 'D' || line[0] == 'd') && line[1] == '*' &&
           line[2] == '*';
}

// The writer's two-digit form ("07] ...") is read directly.
std::int64_t lineTag(QByteArrayView line) {
    if (line.size() >= 2) {
        const char a = line[0];
        const char b = line[1];
        // A third digit rules out the short cut: "123]" goes to the general reader and gives 123.
        if (a >= '0' && a <= '9' && b >= '0' && b <= '9' &&
            (line.size() == 2 || line[2] < '0' || line[2] > '9')) {
            return (a - '0') * 10 + (b - '0');
        }
    }
    return leadingInteger(line);
}

QByteArrayView fieldValue(QByteArrayView line) {
    return line.size() > 4 ? line.sliced(4) : QByteArrayView();
}

// ASCII bytes are widened in place (most values are plain ASCII); anything else goes
// through the UTF-8 decoder.
QString utf8Text(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    if (n == 0) return QString();
    QString out(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < n; ++i) {  // one pass the compiler can vectorize
        // A byte of 0x80 or more leaves its top bit set here, and the widened text is then dropped
        // for the decoder's.
        high |= s[i];
        d[i] = s[i];
    }
    return high < 0x80 ? out : QString::fromUtf8(bytes);
}

// The line is a view into the caller's bytes, which must outlive it. For "a", CR, LF, "b" the
// first call gives "a" and moves next to 3; a line break at the very end yields no extra empty
// line.
bool nextLine(QByteArrayView bytes, qsizetype& next, QByteArrayView& line) {
    if (next >= bytes.size()) return false;
    const char* base = bytes.data();
    const qsizetype start = next;
    qsizetype i = start;
    const qsizetype n = bytes.size();
    while (i < n && base[i] != '\n' && base[i] != '\r') ++i;
    line = QByteArrayView(base + start, i - start);
    if (i < n && base[i] == '\r') {
        ++i;
        if (i < n && base[i] == '\n') ++i;
    } else if (i < n) {
        ++i;
    }
    next = i;
    return true;
}

namespace {

QStringList versionParts(int count) {
    QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const QString part = i < parts.size() ? parts[i] : QString();
        // With three parts wanted, "5.2b" gives 5, 2 and 0.
        out << QString::number(leadingInteger(part.toUtf8()));
    }
    return out;
}

}  // namespace

QString programVersion3() { return versionParts(3).join(u'.'); }
QString programVersion5() { return versionParts(5).join(u'.'); }

}  // namespace dbformat
