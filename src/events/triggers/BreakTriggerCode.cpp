/*
 * Turns a break trigger's setting into its one-line code and back, and reads single facts such as
 * the fail-safe period or the reply straight from a code. The head is read by position (port at
 * character 2, rows at 3 to 8, timeout letter at 9), the texts by their separators, so writer and
 * readers must change together. Escapes pass through encoding and decoding untouched;
 * convertEscapedHexOrDec makes bytes of them.
 */
#include "events/triggers/BreakTriggerCode.h"

#include <cmath>

namespace triggers {

namespace {

const QString kSendStart = QStringLiteral("] (");
const QString kReceiveStart = QStringLiteral(") {");
const QString kReplyStart = QStringLiteral("} (");

// The shortest plain decimal form: 300, 2.5.
QString plainNumber(double value) {
    // The size limit keeps the cast within the range of qint64.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // 2.50 comes here as "2.5" and stays; a tiny value such as 0.0000001 was "0.000000", is now
    // "0." and ends as "0".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// The text after the first `start`, up to the first of the `ends` after it.
QString between(const QString& code, const QString& start, std::initializer_list<QString> ends) {
    const qsizetype from = code.indexOf(start);
    if (from < 0) return {};
    const qsizetype begin = from + start.size();
    // When none of the ends follows, the text runs to the end of the code.
    qsizetype end = code.size();
    for (const QString& e : ends) {
        const qsizetype at = code.indexOf(e, begin);
        if (at >= 0 && at < end) end = at;
    }
    return code.mid(begin, end - begin);
}

// Character `position` (counted from 1) of the code; a null character past its end.
QChar at(const QString& code, int position) {
    return position <= code.size() ? code[position - 1] : QChar();
}

// A one-digit row: a character that is no digit reads as row 0.
int rowDigit(const QString& code, int position) {
    const QChar c = at(code, position);
    return c.isDigit() ? c.digitValue() : 0;
}

// "#": a whole number, no digit for zero.
QString wholeOrEmpty(double value) {
    const qint64 whole = std::llround(value);
    return whole == 0 ? QString() : QString::number(whole);
}

// "#.0": one decimal, no digit before the point for a whole part of 0.
QString oneDecimal(double value) {
    QString text = QString::number(value, 'f', 1);
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    return text;
}

}  // namespace

// Takes a sign, digits and at most one point, and stops at the first other character: "2.5Mic"
// gives 2.5, "300D" gives 300. The readers rely on this to cut slices that reach into the next
// field.
double leadingNumber(const QString& text) {
    qsizetype end = 0;
    const QString t = text.trimmed();
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        if (t[end] == QLatin1Char('.')) point = true;
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString encodeTriggerCode(const BreakTriggerSetting& s) {
    // The port must fill exactly one character, as the rows are read back from characters 3 to 8;
    // an empty one is therefore written as "A".
    QString code = QStringLiteral("[") + (s.portCode.isEmpty() ? QStringLiteral("A") : s.portCode);
    for (int row : {s.baud, s.bits, s.parity, s.stopBits, s.lineEnd, s.usbTrigger})
        code += QString::number(row);
    code += QLatin1Char('S') + plainNumber(leadingNumber(s.timeout));
    const double delay = leadingNumber(s.segueDelay);
    if (delay > 0) code += QLatin1Char('D') + plainNumber(delay);
    if (s.micOn) code += QStringLiteral("Mic");
    code += kSendStart + s.send + kReceiveStart + s.receive + QLatin1Char('}');
    if (!s.reply.isEmpty()) code += QStringLiteral(" (") + s.reply + QLatin1Char(')');
    return code;
}

std::optional<DecodedTriggerCode> decodeTriggerCode(const QString& code) {
    if (!code.contains(kSendStart) || !code.contains(kReceiveStart)) return std::nullopt;
    DecodedTriggerCode decoded;
    BreakTriggerSetting& s = decoded.setting;
    s.portCode = code.mid(1, 1);
    // Same order as counts below and as the rows encodeTriggerCode writes.
    int* const rows[] = {&s.baud, &s.bits, &s.parity, &s.stopBits, &s.lineEnd, &s.usbTrigger};
    constexpr int counts[] = {kBaudRows,     kBitsRows,    kParityRows,
                              kStopBitsRows, kLineEndRows, kUsbTriggerRows};
    for (int i = 0; i < DecodedTriggerCode::kCodeRows; ++i) {
        const int row = rowDigit(code, 3 + i);
        // In "[K440000S0] (" the bits digit 4 is past the last row, 3: rowsRead becomes 1, baud is
        // set, and all later fields keep their defaults.
        if (row >= counts[i]) {
            decoded.rowsRead = i;
            return decoded;
        }
        *rows[i] = row;
    }
    // The start separator is also given as an end, so a second one cuts the text off.
    s.send = between(code, kSendStart, {kSendStart, kReceiveStart});
    s.receive = between(code, kReceiveStart, {kReceiveStart, QStringLiteral("}")});
    s.reply = code.contains(kReplyStart)
                  ? between(code, kReplyStart, {kReplyStart, QStringLiteral(")")})
                  : QString();
    const QChar kind = at(code, 9).toUpper();
    if (kind == QLatin1Char('T')) {
        // Minutes become seconds: "T005" reads "005" and gives "300".
        s.timeout = wholeOrEmpty(leadingNumber(code.mid(9, 3)) * 60);
    } else if (kind == QLatin1Char('S')) {
        // Up to four characters count: "S300D2.5" reads "300D", which gives "300".
        s.timeout = wholeOrEmpty(leadingNumber(code.mid(9, 4)));
    } else {
        s.timeout = QStringLiteral("0");
    }
    // Starting at character 9 keeps a port letter "D" from being taken for the delay's mark. From
    // "S300D2.5Mic" the part after "D" is "2.5Mic", so the delay is 2.5.
    const QString head = code.mid(8).section(QLatin1Char(']'), 0, 0);
    const qsizetype d = head.indexOf(QLatin1Char('D'));
    const QString delay = d < 0 ? QString() : head.mid(d + 1).section(QLatin1Char('D'), 0, 0);
    s.segueDelay = oneDecimal(leadingNumber(delay));
    s.micOn = codeWantsMic(code);
    return decoded;
}

// Each text is checked for what would end its reading early. The send text may not hold "} ("
// either, because the reply is looked for from the first one in the whole code.
QString unsafeSeparatorIn(const QString& send, const QString& receive, const QString& reply) {
    for (const QString& sep : {kSendStart, kReceiveStart, kReplyStart})
        if (send.contains(sep)) return sep;
    for (const QString& sep : {kReceiveStart, kReplyStart, QStringLiteral("}")})
        if (receive.contains(sep)) return sep;
    for (const QString& sep : {kReplyStart, QStringLiteral(")")})
        if (reply.contains(sep)) return sep;
    return {};
}

namespace {

// Replaces every occurrence of `pattern` (ASCII letters compared without case) by `byte`.
void replaceEscape(QByteArray& text, const QByteArray& pattern, char byte) {
    qsizetype from = 0;
    while (true) {
        const qsizetype found = text.indexOf(pattern, from);
        qsizetype hit = found;
        // Only a hexadecimal pattern with a letter in it needs the second search. Lowering changes
        // no length, so a position in the lowered copy is valid in the text itself.
        if (pattern.toLower() != pattern) {
            const qsizetype lower = QByteArray(text).toLower().indexOf(pattern.toLower(), from);
            if (lower >= 0 && (hit < 0 || lower < hit)) hit = lower;
        }
        if (hit < 0) return;
        text.replace(hit, pattern.size(), QByteArray(1, byte));
        // Going on behind the new byte keeps this pass from reading it as the start of another
        // match.
        from = hit + 1;
    }
}

}  // namespace

QByteArray convertEscapedHexOrDec(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains('%') && !bytes.contains('\\')) return bytes;
    // Counting down matters: "%29" is replaced at n = 41, before n = 2 could take its "%2" and
    // leave a stray "9".
    for (int n = 255; n >= 0; --n) {
        const char byte = static_cast<char>(n);
        replaceEscape(bytes, '%' + QByteArray::number(n, 16).toUpper(), byte);
        replaceEscape(bytes, '\\' + QByteArray::number(n), byte);
    }
    return bytes;
}

QString convertExtASCIIToEscaped(const QByteArray& bytes) {
    QString out;
    for (char c : bytes) {
        // Where char is signed, bytes from 128 up would be negative and print as such; unsigned
        // they give 128 to 255. A carriage return comes out as "\13".
        const auto b = static_cast<unsigned char>(c);
        if (b <= 32 || b >= 128)
            out += QLatin1Char('\\') + QString::number(b);
        else
            out += QLatin1Char(c);
    }
    return out;
}

// Uses the same slices as decodeTriggerCode: "S300" and "T005" both give 300000.
qint64 failSafePeriodMs(const QString& code) {
    const QChar kind = at(code, 9).toUpper();
    if (kind == QLatin1Char('S')) return std::llround(leadingNumber(code.mid(9, 4)) * 1000);
    if (kind == QLatin1Char('T')) return std::llround(leadingNumber(code.mid(9, 3)) * 60000);
    return 305000;
}

bool codeWantsMic(const QString& code) {
    // Stopping at the first "]" keeps a "mic" inside one of the texts from switching the
    // microphone on.
    return code.section(QLatin1Char(']'), 0, 0).contains(QLatin1String("mic"), Qt::CaseInsensitive);
}

QString codeReply(const QString& code) {
    // Needs only "} (", so a reply is found even in a code that decodeTriggerCode refuses or stops
    // reading at a bad row.
    return code.contains(kReplyStart) ? between(code, kReplyStart, {QStringLiteral(")")})
                                      : QString();
}

bool codeArms(const QString& code) {
    // Same test as the refusal in decodeTriggerCode; a code that passes may still hold a row digit
    // that ends the reading.
    return code.contains(kSendStart) && code.contains(kReceiveStart);
}

}  // namespace triggers
