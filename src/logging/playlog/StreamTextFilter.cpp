/*
 * Rewrites a metadata value for streaming: filterStreamText works from its arguments alone, and
 * filterStreamMetadata gives it the colon switch from a process look-up whose answer is kept
 * between calls.
 */
#include "logging/playlog/StreamTextFilter.h"

#include <QStringList>

#include "core/encodedecode_logging.h"
#include "platform/TickClock.h"

namespace playlog {

namespace {

// Strips these four characters only; QString::trimmed would also take others, such as the no-break
// space.
QString trimmed(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

}  // namespace

QString filterStreamText(const QString& value, bool colonsOff) {
    const QString separator = QStringLiteral(" - ");
    const QStringList fields = value.isEmpty() ? QStringList() : value.split(separator);
    QString result;
    // Two fields mean exactly one separator: "Song - Live Mix" gives "Song (Live Mix)", while
    // three words after it get the en dash.
    if (fields.size() == 2 && fields[1].split(u' ').size() <= 2)
        result = fields[0] + QStringLiteral(" (") + trimmed(fields[1]) + u')';
    else
        result = QString(value).replace(separator, QStringLiteral(" \u2013 "));
    result = trimmed(result);
    if (colonsOff) result.replace(u':', u';');
    return result;
}

}  // namespace playlog

namespace Logging {

QString filterStreamMetadata(const QString& value) {
    static std::int64_t lastChecked = 0;
    static bool nicecastRunning = false;
    const std::int64_t now = platform::ticks();
    // A tick count below the stored one also looks up again, else the old answer would stay until
    // the count caught up.
    if (now < lastChecked || now > lastChecked + 3600) {
        lastChecked = now;
        std::int64_t version = 0;
        nicecastRunning = encodedecode::isProcessRunning(QStringLiteral("Nicecast"), version);
    }
    return playlog::filterStreamText(value, nicecastRunning);
}

}  // namespace Logging
