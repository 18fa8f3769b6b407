#include "library/events/EventsFile.h"

#include <QFile>

#include "library/events/EventFlags.h"
#include "platform/files/FileWriting.h"

namespace events {

namespace {

bool isBlank(const QString& line) { return line.trimmed().isEmpty(); }

EventRow rowOfLine(const QString& line, QStringList& warnings) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    const auto field = [&](int n) { return n < fields.size() ? fields.at(n) : QString(); };
    EventRow row;
    row.time = field(0);
    if (row.time.startsWith(QLatin1Char('.'))) {
        row.enabled = false;
        row.time.remove(0, 1);
    }
    row.event = field(1);
    row.spare3 = field(2);
    bool unknown = false;
    row.options = optionsCell(flagFromField(field(3), &unknown));
    if (unknown)
        warnings << QStringLiteral(
                        "unknown Options text \u201C%1\u201D for \u201C%2\u201D read as no flag")
                        .arg(field(3), row.event);
    row.predownload = field(4);
    row.spare5 = field(5);
    return row;
}

}  // namespace

EventsFileContent parseEventsFile(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Every line ends with LF: the last one ends the text, it does not begin a row.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Line ends written on another system keep no CR in the cells.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!lines.isEmpty()) lines.removeFirst();  // the header, whatever it holds
    if (!lines.isEmpty() && isBlank(lines.last())) lines.removeLast();
    EventsFileContent content;
    content.rows.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) content.rows.push_back(rowOfLine(line, content.warnings));
    return content;
}

QByteArray writeEventsFile(const std::vector<EventRow>& rows) {
    QString text = kEventsFileHeader + QLatin1Char('\n');
    const QChar tab = QLatin1Char('\t');
    for (const EventRow& row : rows) {
        text += (row.enabled ? QString() : QStringLiteral(".")) + cleanCell(row.time) + tab;
        text += cleanCell(row.event) + tab;
        text += tab;  // field 3 is always written empty
        text += fileGlyph(row.options) + tab;
        text += cleanCell(row.predownload) + tab;
        text += cleanCell(row.spare5) + tab + QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool saveEventsFile(const QString& path, const std::vector<EventRow>& rows, QString* error) {
    const platform::WriteResult written =
        platform::writeFileAtomically(path, writeEventsFile(rows));
    if (!written.ok() && error) *error = written.message;
    return written.ok();
}

}  // namespace events
