#include "core/encodedecode_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "core/CatchAll.h"
#include "core/encodedecode_time.h"
#include "platform/text/MacRoman.h"
#include "platform/text/UnicodeText.h"

namespace encodedecode {

QString ZuGuessUTF8orMacRoman(const QByteArray& bytes) {
    return catchAll("encodedecode.ZuGuessUTF8orMacRoman", [&] {
        // One lead byte (0xC0-0xFD) directly followed by a continuation byte (0x80-0xBF)
        // anywhere makes the text UTF-8; else any byte above 0x80 makes it Mac Roman.
        bool macRoman = false;
        const qsizetype n = bytes.size();
        const auto at = [&](qsizetype i) -> std::uint8_t {
            return i < n ? static_cast<std::uint8_t>(bytes[i]) : 0;
        };
        for (qsizetype i = 0; i < n; ++i) {
            const std::uint8_t b = at(i);
            const std::uint8_t next = at(i + 1);
            if (b >= 192 && b <= 253 && next >= 128 && next <= 191) {
                macRoman = false;
                break;
            }
            if (!macRoman) {
                for (qsizetype k = i; k < i + 6; ++k) {
                    if (at(k) > 128) {
                        macRoman = true;
                        break;
                    }
                }
            }
        }
        if (macRoman) return platform::macRomanToUnicode(bytes);
        // A text taken as UTF-8 may still hold bytes that are not UTF-8; a QString cannot
        // keep them, so each such byte is read as Mac Roman rather than lost.
        return platform::utf8WithMacRomanFallback(bytes);
    });
}

QString utf(const QByteArray& bytes) {
    if (!bytes.contains('\xFE') && !bytes.contains('\xFF')) return QString::fromUtf8(bytes);
    QByteArray cleaned;
    cleaned.reserve(bytes.size());
    for (char c : bytes) {
        if (c != '\xFE' && c != '\xFF') cleaned.append(c);
    }
    return QString::fromUtf8(cleaned);
}

QString filterPunctuation(const QString& input, bool accentsOnly) {
    if (accentsOnly) return platform::removeAccents(input);

    struct Step {
        QString found;
        QString replacement;
    };
    static const Step steps[] = {
        {QStringLiteral("'"), {}},
        {QString(QChar(0x2019)), {}},
        {QStringLiteral("`"), {}},
        {QStringLiteral(":"), QStringLiteral(" ")},
        {QStringLiteral(" & "), QStringLiteral(" and ")},
        {QStringLiteral("&"), QStringLiteral("and")},
        {QStringLiteral("-"), QStringLiteral(" ")},
        {QStringLiteral("+"), QStringLiteral(" ")},
        {QStringLiteral("\\"), QStringLiteral(" ")},
        {QStringLiteral("\""), {}},
        {QStringLiteral(","), QStringLiteral(" ")},
        {QStringLiteral(";"), QStringLiteral(" ")},
        {QStringLiteral("."), QStringLiteral(" ")},
        {QStringLiteral("("), QStringLiteral(" ")},
        {QStringLiteral(")"), QStringLiteral(" ")},
        {QStringLiteral("/"), QStringLiteral(" ")},
        {QString(QChar(0x00A0)), QStringLiteral(" ")},
        {QStringLiteral("   "), QStringLiteral(" ")},
        {QStringLiteral("  "), QStringLiteral(" ")},
    };
    QString text = input;
    for (const Step& step : steps) {
        // Each step is one left-to-right pass (runs of five spaces end as two), and is
        // skipped when its pattern does not occur.
        if (text.contains(step.found)) text.replace(step.found, step.replacement);
    }
    return platform::removeAccents(text);
}

int Compare2(const QString& a, const QString& b, int option) {
    const QString x = a.normalized(QString::NormalizationForm_C);
    const QString y = b.normalized(QString::NormalizationForm_C);
    const int c = x.compare(y, option == 1 ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QByteArray FlipBytes(const QByteArray& bytes) {
    return catchAll("encodedecode.FlipBytes", [&] {
        QByteArray out(bytes.size(), '\0');
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            out[i] = bytes[i + 1];
            out[i + 1] = bytes[i];
        }
        return out;
    });
}

QString decodeEscapedUnicode(const QString& text) {
    return catchAll("encodedecode.decodeEscapedUnicode", [&] {
        static const QString marker = QStringLiteral("\\U");
        const qsizetype first = text.indexOf(marker);
        if (first < 0) return text;
        QString out = text.left(first);
        qsizetype pos = first;
        while (pos >= 0) {
            const qsizetype next = text.indexOf(marker, pos + 2);
            const QStringView part = QStringView(text).mid(pos + 2, next < 0 ? -1 : next - pos - 2);
            // Only a marker with four hexadecimal digits after it is an escape; anything
            // else ("C:\Users") is kept as written, marker included.
            bool ok = part.size() >= 4;
            uint code = 0;
            if (ok) code = part.left(4).toUInt(&ok, 16);
            if (ok) {
                for (QChar c : part.left(4)) ok = ok && std::isxdigit(c.toLatin1()) != 0;
            }
            if (ok && code > 0) {
                out += QChar(char16_t(code));
                out += part.mid(4);
            } else {
                out += marker;
                out += part;
            }
            pos = next;
        }
        return out;
    });
}

QString FormatForceDecimal(const QString& text) { return FormatForceDecimal(text, QLocale()); }

QString FormatForceDecimal(const QString& text, const QLocale& locale) {
    return catchAll("encodedecode.FormatForceDecimal", [&] {
        const QString mark = locale.decimalPoint();
        if (mark == QStringLiteral(".")) return text;
        QString out = text;
        const qsizetype at = out.indexOf(mark);
        if (at < 0) return out;
        // Group separators before the decimal mark would leave a number with two points
        // ("1.234,5" must become "1234.5", not "1.234.5"), so they go first.
        const QString group = locale.groupSeparator();
        qsizetype markAt = at;
        if (!group.isEmpty() && group != mark) {
            QString head = out.left(at);
            head.remove(group);
            markAt = head.size();
            out = head + out.mid(at);
        }
        out.replace(markAt, mark.size(), QStringLiteral("."));
        return out;
    });
}

std::uint32_t textToInteger(const QString& code) {
    const QByteArray bytes = code.toUtf8();
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t b = i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
        value = (value << 8) | b;
    }
    return value;
}

bool version1isLessV2(const QString& v1, const QString& v2) {
    // Part by part, numerically; a missing part counts 0. The joined-number form of older
    // versions gave the same answers for equal part counts below 100, and wrong ones for
    // unequal counts ("2.0" below "1.2.3").
    const QStringList a = v1.split(QLatin1Char('.'));
    const QStringList b = v2.split(QLatin1Char('.'));
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double x = leadingNumber(a.value(i));
        const double y = leadingNumber(b.value(i));
        if (x != y) return x < y;
    }
    return false;
}

bool colorsTooSimilar(std::uint32_t color1, std::uint32_t color2, int limit) {
    const auto channel = [](std::uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    const int sum = std::abs(channel(color1, 16) - channel(color2, 16)) +
                    std::abs(channel(color1, 8) - channel(color2, 8)) +
                    std::abs(channel(color1, 0) - channel(color2, 0));
    return sum < limit;
}

bool renameInSlashList(QString& slashed, const QString& oldName, const QString& newName) {
    const QString key = u'/' + oldName + u'/';
    const qsizetype at = slashed.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0) return false;
    slashed.replace(at, key.size(), u'/' + newName + u'/');
    return true;
}

}  // namespace encodedecode
