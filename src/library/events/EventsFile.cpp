#include "library/events/EventsFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/BoundedLines.h"
#include "core/encodedecode_typecodes.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventFlags.h"
#include "library/events/EventRowTexts.h"
#include "platform/files/FileWriting.h"

namespace events {

namespace {

bool isBlank(const QString& line) { return line.trimmed().isEmpty(); }

// Bytes that are no UTF-8 text decode as U+FFFD; a cell never holds a control character.
bool damagedText(QStringView line) {
    for (const QChar c : line) {
        if (c == QChar::ReplacementCharacter) return true;
        if (c != u'\t' && c.category() == QChar::Other_Control) return true;
    }
    return false;
}

bool cellTooLong(const QStringList& fields) {
    for (const QString& field : fields)
        if (field.size() > kMaxCellChars) return true;
    return false;
}

QString excerptOf(const QString& text) { return boundedlines::excerpt(text, 60); }

EventRow rowOfFields(const QStringList& fields, int lineNumber,
                     std::vector<EventsFileNote>& notes) {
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
    row.predownload = field(4);
    row.spare5 = field(5);
    const bool empty = row.time.trimmed().isEmpty() && row.event.trimmed().isEmpty();
    if (!empty && (!EventDueTest::readable(row.time) || !rowtext::knownAction(row.event))) {
        notes.push_back({EventsFileNote::Kind::NeverRuns, lineNumber,
                         excerptOf(row.time + QStringLiteral(" / ") + row.event)});
    }
    if (unknown) notes.push_back({EventsFileNote::Kind::NoFlag, lineNumber, excerptOf(field(3))});
    return row;
}

// "line 3 “text”, line 7 “text” and 4 more"
QString listed(const std::vector<const EventsFileNote*>& notes) {
    constexpr std::size_t kNamed = 5;
    QStringList named;
    for (std::size_t i = 0; i < notes.size() && i < kNamed; ++i)
        named << QStringLiteral("line %1 \u201C%2\u201D").arg(notes[i]->line).arg(notes[i]->text);
    QString text = named.join(QStringLiteral(", "));
    if (notes.size() > kNamed) text += QStringLiteral(" and %1 more").arg(notes.size() - kNamed);
    return text;
}

}  // namespace

EventsFileContent parseEventsFile(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Lines end with LF: the last one ends the text, it does not begin a row. A last line
    // without it (a file made by hand or by another program) is a row like the others.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // Line ends written on another system keep no CR in the cells.
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    EventsFileContent content;
    if (lines.size() <= 1) return content;  // the header alone, whatever it holds
    if (isBlank(lines.last())) lines.removeLast();
    content.rows.reserve(static_cast<std::size_t>(lines.size()));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int lineNumber = static_cast<int>(i) + 1;
        ++content.rowLines;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (damagedText(line) || cellTooLong(fields)) {
            content.notes.push_back({EventsFileNote::Kind::LeftOut, lineNumber, excerptOf(line)});
            continue;
        }
        content.rows.push_back(rowOfFields(fields, lineNumber, content.notes));
    }
    return content;
}

QString eventsFileReport(const EventsFileContent& content, const QString& fileName) {
    if (content.notes.empty()) return {};
    using Kind = EventsFileNote::Kind;
    const auto of = [&](Kind kind) {
        std::vector<const EventsFileNote*> notes;
        for (const EventsFileNote& note : content.notes)
            if (note.kind == kind) notes.push_back(&note);
        return notes;
    };
    const auto leftOut = of(Kind::LeftOut), neverRuns = of(Kind::NeverRuns),
               noFlag = of(Kind::NoFlag);
    QStringList parts;
    if (!leftOut.empty())
        parts << QStringLiteral("%1 of its %2 lines could not be read and were left out: %3.")
                     .arg(leftOut.size())
                     .arg(content.rowLines)
                     .arg(listed(leftOut));
    if (!neverRuns.empty())
        parts << QStringLiteral(
                     "%1 rows were loaded as they are but never run, as their trigger "
                     "or action is none Kelvara knows: %2.")
                     .arg(neverRuns.size())
                     .arg(listed(neverRuns));
    if (!noFlag.empty())
        parts << QStringLiteral(
                     "%1 rows were loaded with the Interrupt flag, as their Options text "
                     "names no flag: %2.")
                     .arg(noFlag.size())
                     .arg(listed(noFlag));
    return QStringLiteral("\u201C%1\u201D did not read as it should. ").arg(fileName) +
           parts.join(u' ');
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

platform::WriteResult writeEventsFileTo(const QString& path, const std::vector<EventRow>& rows) {
    const platform::WriteResult written =
        platform::writeFileAtomically(path, writeEventsFile(rows));
    if (written.ok()) encodedecode::setTypeAndCreator(QFileInfo(path), "eVNT", "KELV");
    return written;
}

bool saveEventsFile(const QString& path, const std::vector<EventRow>& rows, QString* error) {
    const platform::WriteResult written = writeEventsFileTo(path, rows);
    if (!written.ok() && error) *error = written.message;
    return written.ok();
}

}  // namespace events
