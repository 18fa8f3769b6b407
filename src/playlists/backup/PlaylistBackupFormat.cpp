#include "playlists/backup/PlaylistBackupFormat.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <algorithm>

namespace playlistbackup {

namespace {

constexpr Index kBreakRow = -1;
constexpr Index kMarkerRow = -3;
// A line with this many TAB-separated fields is a track line even when it starts with ":".
constexpr int kTrackLineFields = 25;
constexpr int kLocationColumn = 24, kUniqueIDColumn = 25;

bool writesALine(Index record) { return record > 0 || record == kBreakRow || record == kMarkerRow; }

void appendLine(QByteArray& text, const QByteArray& line) {
    text += line;
    text += '\n';
}

void appendDirective(QByteArray& text, const char* keyword, const QString& argument) {
    appendLine(text, QByteArray(keyword) + oneLine(argument).toUtf8());
}

// The cue offset as a count of the rows written: rows that write no line (empty rows,
// category and load rows) would otherwise move the cue when the file is read back.
int writtenCueOffset(const Playlist& playlist, bool started) {
    const int cue = std::clamp(playlist.cueOffset - (started ? 1 : 0), 0,
                               static_cast<int>(playlist.rows.size()));
    return static_cast<int>(std::count_if(playlist.rows.begin(), playlist.rows.begin() + cue,
                                          [](const Row& row) { return writesALine(row.record); }));
}

bool startsWith(const QString& line, const char* keyword) {
    return line.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// The directive's argument: the text after `skip` bytes, up to the first TAB.
QString argument(const QString& line, int skip) {
    const QByteArray bytes = line.toUtf8();
    if (bytes.size() <= skip) return {};
    return QString::fromUtf8(bytes.mid(skip)).section(QLatin1Char('\t'), 0, 0);
}

QString trimmedEnd(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t')))
        --end;
    return line.left(end);
}

struct Columns {
    int location = kLocationColumn;
    int uniqueID = kUniqueIDColumn;
};

// The first line as a header: it holds a TAB and names "Location" or "UniqueID", or both
// "Name" and "Artist". Column names are found without regard to case; a later repeat wins.
bool readHeader(const QString& line, Columns& columns) {
    auto has = [&](const char* word) {
        return line.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    if (!line.contains(QLatin1Char('\t'))) return false;
    if (!has("Location") && !has("UniqueID") && !(has("Name") && has("Artist"))) return false;
    const QStringList names = line.split(QLatin1Char('\t'));
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0)
            columns.location = i + 1;
        if (names[i].compare(QLatin1String("UniqueID"), Qt::CaseInsensitive) == 0)
            columns.uniqueID = i + 1;
    }
    return true;
}

// A directive line; false when it is none of the backup's own.
bool readDirective(const QString& line, Read& result) {
    if (startsWith(line, ":cueoffset")) {
        result.cueOffset = std::max(0, argument(line, 11).trimmed().toInt());
        result.cueOffsetRead = true;
    } else if (startsWith(line, ":filename")) {
        result.playlistName = argument(line, 10);
    } else if (startsWith(line, ":load")) {
        result.loadNext = argument(line, 6);
    } else if (startsWith(line, ":break")) {
        result.entries.push_back({Entry::Kind::Break, {}, {}, {}});
    } else if (startsWith(line, ":marker")) {
        const QByteArray bytes = line.toUtf8();
        result.entries.push_back({Entry::Kind::Marker,
                                  {},
                                  {},
                                  bytes.size() > 8 ? QString::fromUtf8(bytes.mid(8)) : QString()});
    } else if (startsWith(line, ":meta")) {
        // The meta text of the row just read; a marker's label is its meta already.
        if (!result.entries.empty() && result.entries.back().kind != Entry::Kind::Marker)
            result.entries.back().meta =
                QString::fromUtf8(QByteArray::fromPercentEncoding(argument(line, 6).toLatin1()));
    } else {
        return false;
    }
    return true;
}

Entry trackEntry(const QStringList& fields, const Columns& columns) {
    Entry entry;
    if (fields.size() >= columns.uniqueID) entry.uniqueID = fields[columns.uniqueID - 1].trimmed();
    if (columns.location > 0 && fields.size() >= columns.location) {
        entry.location = fields[columns.location - 1];
        if (entry.location.endsWith(QChar(0))) entry.location.chop(1);
    }
    return entry;
}

}  // namespace

namespace {

bool isPriorityRow(const Row& row) {
    static const QString flag = QStringLiteral("\U0001F6A9");
    for (const QString& line : row.meta.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) continue;
        if (line.left(tab).compare(QLatin1String("priority"), Qt::CaseInsensitive) == 0)
            return line.mid(tab + 1) == flag;
    }
    return false;
}

QByteArray writeRows(const Playlist& playlist, int cueOffset, const TrackLines& lines) {
    QByteArray text;
    appendLine(text, lines.header);
    for (const Row& row : playlist.rows) {
        if (row.record > 0) {
            appendLine(text, lines.line(row.record));
        } else if (row.record == kBreakRow) {
            appendLine(text, QByteArrayLiteral(":break"));
        } else if (row.record == kMarkerRow) {
            appendDirective(text, ":marker ", row.meta);
            continue;
        } else {
            continue;
        }
        if (!row.meta.isEmpty())
            appendLine(text, QByteArrayLiteral(":meta ") + QUrl::toPercentEncoding(row.meta));
    }
    appendLine(text, QByteArrayLiteral(":cueoffset ") + QByteArray::number(cueOffset));
    if (!playlist.playlistName.isEmpty())
        appendDirective(text, ":filename ", playlist.playlistName);
    if (!playlist.loadNext.isEmpty()) appendDirective(text, ":load ", playlist.loadNext);
    return text;
}

}  // namespace

std::vector<Row> priorityRows(const Playlist& queue) {
    std::vector<Row> rows;
    for (std::size_t i = static_cast<std::size_t>(std::max(queue.cueOffset, 0));
         i < queue.rows.size(); ++i)
        if (isPriorityRow(queue.rows[i])) rows.push_back(queue.rows[i]);
    return rows;
}

void placePriorityRows(Playlist& restored, const std::vector<Row>& kept) {
    if (kept.empty()) return;
    const auto cue = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(
        static_cast<std::size_t>(std::max(restored.cueOffset, 0)), 0, restored.rows.size()));
    for (const Row& row : kept) {
        const auto copy = std::find_if(
            restored.rows.begin() + cue, restored.rows.end(),
            [&](const Row& r) { return r.record == row.record && r.meta == row.meta; });
        if (copy != restored.rows.end()) restored.rows.erase(copy);
    }
    restored.rows.insert(restored.rows.begin() + cue, kept.begin(), kept.end());
}

QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QByteArray write(const Playlist& playlist, bool started, const TrackLines& lines) {
    // A queue with nothing left below the cue writes an empty file, which a restart leaves
    // alone: a played-out queue does not come back with its played rows and its last row cued
    // again.
    if (static_cast<int>(playlist.rows.size()) - playlist.cueOffset <= 0) return {};
    return writeRows(playlist, writtenCueOffset(playlist, started), lines);
}

QByteArray writeAsItStands(const Playlist& playlist, const TrackLines& lines) {
    return writeRows(playlist, writtenCueOffset(playlist, false), lines);
}

Read read(const QByteArray& text) {
    Read result;
    QList<QByteArray> lines = text.split('\n');
    Columns columns;
    // The TABs of every row the writer wrote: as many as its header holds, or, when the header
    // is damaged, as the first row of either form holds (the compact form's one TAB after the
    // unique ID, the full form's 24 between its 25 columns).
    qsizetype rowTabs = -1;
    bool first = true;
    for (QByteArray& bytes : lines) {
        if (bytes.endsWith('\r')) bytes.chop(1);
        const QString raw = QString::fromUtf8(bytes);
        if (first) {
            // The writer's first line is its header, never a row: another is damage.
            first = false;
            if (readHeader(raw, columns))
                rowTabs = bytes.count('\t');
            else if (!text.isEmpty())
                ++result.damagedLines;
            continue;
        }
        const QString line = trimmedEnd(raw);
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('#')) && fields.size() < kTrackLineFields) continue;
        if (line.startsWith(QLatin1Char(':')) && fields.size() < kTrackLineFields) {
            // One of another version's is passed over, as every reader passes over ":meta".
            readDirective(line, result);
            continue;
        }
        if (raw.trimmed().isEmpty() && !bytes.contains('\t')) continue;
        const qsizetype tabs = bytes.count('\t');
        if (rowTabs < 0 && tabs == 1 && bytes.endsWith('\t')) {
            rowTabs = tabs;
            columns = {0, 1};  // the unique ID alone
        } else if (rowTabs < 0 && tabs == kTrackLineFields - 1) {
            rowTabs = tabs;
        }
        if (tabs != rowTabs) {
            ++result.damagedLines;
            continue;
        }
        // A row of the writer's, found in the library or not: one whose track has no unique
        // ID still counts toward the cue.
        result.entries.push_back(trackEntry(fields, columns));
    }
    return result;
}

}  // namespace playlistbackup
