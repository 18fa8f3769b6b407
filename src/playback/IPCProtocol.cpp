/*
 * Turns commands into CR-ended, TAB-separated UTF-8 lines and takes such lines apart again. On the
 * way out, the cmd builders turn values into text and cut long texts, and buildLine joins the
 * result into wire bytes. On the way in, LineReader cuts the byte stream into lines, parseReply or
 * parseCommand splits a line into fields, and the read functions turn fields into values. Only
 * LineReader keeps state between calls, so each stream needs a reader of its own.
 */
#include "playback/IPCProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ipc {

namespace {

// A TAB or CR inside a value would be read as the end of a field or line. buildLine therefore
// passes the word and the parameters through here before it adds its own separators.
QString oneField(QString s) {
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// Counts UTF-16 units, each at most 3 bytes in UTF-8: 4096 of them take up to 12288 bytes, well
// under LineReader's default limit of 65536.
QString textField(const QString& s) { return s.left(kMaxTextField); }

Command make(const char* word, QString p1 = {}, QString p2 = {}, QString p3 = {}) {
    return Command{QString::fromLatin1(word), std::move(p1), std::move(p2), std::move(p3)};
}

// Non-finite values have no text form the helper reads; they go out as 0.
double finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

// Fields are placed by order, not by number: with p2 empty, p3 moves up into second place.
QByteArray buildLine(const QString& word, const QString& p1, const QString& p2, const QString& p3) {
    QString params = oneField(p1);
    if (!p2.isEmpty()) params += QLatin1Char('\t') + oneField(p2);
    if (!p3.isEmpty()) params += QLatin1Char('\t') + oneField(p3);
    QString line = oneField(word) + QLatin1Char('\t') + params + QLatin1Char('\r');
    return line.toUtf8();
}

QString formatInt(std::int64_t v) { return QString::number(v); }

// Seven digits turn 1234.56789 into 1234.568, and 12345678 into 1.234568e+07, a form readNumber
// takes. The zero test also makes -0.0 a plain 0.
QString formatReal(double v) {
    v = finite(v);
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 7);
}

// finite() comes first because clamp would let NaN through: NaN gives 0, while 40 gives 32.
double limitRate(double rate) { return std::clamp(finite(rate), kRateMin, kRateMax); }

QString formatBool(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

namespace cmd {
Command hello(const QString& id) { return make("Hello", id); }
Command ok(const QString& title) { return make("ok", textField(title)); }
Command quit() { return make("quit"); }
Command goodbye() { return make("goodbye"); }
Command open(const QString& absolutePath, bool pitchLock) {
    return make("open", textField(absolutePath),
                pitchLock ? QStringLiteral("pitchLock") : QString());
}
Command close() { return make("close"); }
Command play() { return make("play"); }
Command stop() { return make("stop"); }
// Values go out as the player was given them; the helper keeps them within what it plays.
Command position(double seconds) { return make("position", formatReal(seconds)); }
Command rate(double r) { return make("rate", formatReal(r)); }
Command getDuration() { return make("GetDuration"); }
Command volume(std::int64_t level) { return make("volume", formatInt(level)); }
Command balance(std::int64_t b) { return make("balance", formatInt(b)); }
Command eq(std::int64_t bass, std::int64_t treble, std::int64_t mid) {
    return make("EQ", formatInt(bass), formatInt(treble), formatInt(mid));
}
Command getEQ() { return make("getEQ"); }
Command looping(bool on) { return make("looping", formatBool(on)); }
Command setPitchLock(bool on) {
    return make("setPitchLock", on ? QStringLiteral("True") : QStringLiteral("False"));
}
Command selStart(double s) { return make("selStart", formatReal(s)); }
Command selLength(double s) { return make("selLength", formatReal(s)); }
Command selectionNone() { return make("selectionNone"); }
Command output(const QString& device, std::int64_t channel) {
    return make("output", textField(device), formatInt(channel));
}
// 0 is "none chosen yet"; 1 always open, 2 always closed, 3 open when a video plays.
Command vidshow(std::int64_t mode) { return make("vidshow", formatInt(mode)); }
// Only mode 4 carries width and height; a mode without a command is known by its empty word.
Command size(std::int64_t mode, std::int64_t width, std::int64_t height) {
    switch (mode) {
        case 0:
            return make("sizeNormal");
        case 1:
            return make("sizeHalf");
        case 2:
            return make("sizeDouble");
        case 3:
            return make("sizeFull");
        case 4:
            return make("sizeFixed", formatInt(width), formatInt(height));
        case 6:
            return make("sizeStretch");
        case 7:
            return make("sizeZoom");
        default:
            return Command{};
    }
}
Command show(std::int64_t left, std::int64_t top) {
    return make("show", formatInt(left), formatInt(top));
}
Command hide() { return make("hide"); }
Command hidePlayer() { return make("hidePlayer"); }
}  // namespace cmd

// strtod gets only the prefix checked here, so forms it would accept by itself, such as "inf",
// read as 0.
double readNumber(const QString& field) {
    // The longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    const QByteArray s = field.toLatin1();
    int i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    int end = i;
    // The exponent counts only if it has a digit: "2e+" reads as 2, "2e3" as 2000.
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        int expDigits = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
        if (expDigits > 0) end = j;
    }
    const double v = std::strtod(s.left(end).constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::int64_t readInt(const QString& field) {
    const double v = std::trunc(readNumber(field));
    // Just below 2^63 (about 9.223e18), so the cast after clamping cannot overflow.
    constexpr double lim = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(v, -lim, lim));
}

bool readBool(const QString& field) {
    return field.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

Reply parseReply(const QString& line) {
    const QStringList f = line.split(QLatin1Char('\t'));
    Reply r;
    r.word = f.value(0);
    r.f2 = f.value(1);
    r.f3 = f.value(2);
    r.f4 = f.value(3);
    return r;
}

Received parseCommand(const QString& line) {
    QStringList f = line.split(QLatin1Char('\t'));
    Received r;
    // split gives at least one element even for an empty line, so there is always a word to take.
    r.word = f.takeFirst();
    r.fields = f;
    return r;
}

// Fed "po" and then "sition", TAB, "1", CR, "pl", the second call returns the whole position line
// and keeps "pl" for the next. Bytes are decoded only once a line is complete, so a UTF-8
// character split across reads survives.
QStringList LineReader::feed(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype cr = bytes.indexOf('\r', start);
        if (cr < 0) {
            if (!discarding_) pending_.append(bytes.mid(start));
            // From here the rest of the overlong line is skipped up to its CR, so that its tail is
            // not taken for a line of its own.
            if (pending_.size() > maxLine_) {
                pending_.clear();
                discarding_ = true;
            }
            break;
        }
        if (!discarding_) {
            pending_.append(bytes.mid(start, cr - start));
            if (!pending_.isEmpty() && pending_.size() <= maxLine_)
                lines << QString::fromUtf8(pending_);
        }
        pending_.clear();
        discarding_ = false;
        start = cr + 1;
    }
    return lines;
}

}  // namespace ipc
