#include "library/schedule/ScheduleFile.h"

#include <QFileInfo>

#include "core/encodedecode_typecodes.h"
#include "library/playlistfile/PlaylistInputStream.h"
#include "library/playlistfile/PlaylistNames.h"

namespace {

bool startsWithCI(const QString& line, const char* word) {
    return line.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// A line break inside a row would split it into two lines of the file, and a TAB would turn
// a category or literal line into a track line when read back: both become blanks.
QString oneLine(QString text, bool keepTabs) {
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || (!keepTabs && c == u'\t')) c = u' ';
    }
    return text;
}

// The line that stands for a row in the file.
QString fileLine(const ScheduleRow& row) {
    switch (row.kind()) {
        case ScheduleRow::Kind::Category:
            return oneLine(QLatin1String(":cat ") + row.text, false);
        case ScheduleRow::Kind::Track:
            return oneLine(row.line, true);
        case ScheduleRow::Kind::Literal:
            break;
    }
    return oneLine(row.text, false);
}

// The entry text of a track line: "title / artist" from the first two fields of a tabbed
// file (a missing field is empty), else the whole line.
QString trackText(const QString& line, bool tabbed) {
    if (!tabbed) return line;
    return line.section(u'\t', 0, 0) + QLatin1String(" / ") + line.section(u'\t', 1, 1);
}

// ":load NAME" or ":loop": the playlist to load next, or the loop when the name is empty,
// names no file of the folder, or names the schedule itself.
void readEnding(const QString& line, const QString& ownName, const QString& folder,
                ScheduleEnding& ending) {
    QString name = startsWithCI(line, ":loop") ? QString() : line.mid(6);
    if (!name.isEmpty() && PlaylistNames::findFile(folder, name).isEmpty()) name.clear();
    const bool own = name.compare(ownName, Qt::CaseInsensitive) == 0 ||
                     PlaylistNames::fileNameFor(name).compare(ownName, Qt::CaseInsensitive) == 0;
    if (name.trimmed().isEmpty() || own) {
        ending.loop = true;
    } else {
        ending.autoload = true;
        ending.autoloadPlaylist = name;
    }
}

void readLine(const QString& line, bool tabbed, const QString& ownName, const QString& folder,
              ScheduleFileContents& contents) {
    if (line.isEmpty() || line == QLatin1String(":")) return;
    if (!line.startsWith(u':')) {
        contents.rows.push_back(ScheduleRow::track(trackText(line, tabbed), line));
    } else if (startsWithCI(line, ":cat")) {
        contents.rows.push_back(ScheduleRow::category(line.mid(5)));
    } else if (startsWithCI(line, ":load") || startsWithCI(line, ":loop")) {
        readEnding(line, ownName, folder, contents.ending);
    } else {
        contents.rows.push_back(ScheduleRow::literal(line));
    }
}

ScheduleFileContents readStream(PlaylistInputStream& in, const QString& ownName,
                                const QString& folder, const ScheduleFile::ReadPace& pace = {}) {
    ScheduleFileContents contents;
    contents.opened = true;
    if (pace.opened) pace.opened();
    for (int lines = 1; !in.atEnd(); ++lines) {
        readLine(in.readLine(), in.tabbedFormat(), ownName, folder, contents);
        if (lines % 100 == 0 && pace.everyHundredLines) pace.everyHundredLines();
    }
    in.close();
    return contents;
}

}  // namespace

namespace ScheduleFile {

QByteArray bytes(const QByteArray& headerLine, const ScheduleRows& rows,
                 const ScheduleEnding& ending) {
    QByteArray out = headerLine;
    out += '\n';
    for (const ScheduleRow& row : rows) {
        out += fileLine(row).toUtf8();
        out += '\n';
    }
    if (ending.autoload)
        out += oneLine(QLatin1String(":load ") + ending.autoloadPlaylist, false).toUtf8() + '\n';
    if (ending.loop) out += ":load\n";
    return out;
}

PlaylistSaveResult save(const QString& path, const QByteArray& bytes) {
    const PlaylistSaveResult saved = PlaylistFileWriter::saveWhole(path, bytes);
    if (saved.ok()) encodedecode::setTypeAndCreator(QFileInfo(path), "TEXT", "ttxt");
    return saved;
}

ScheduleFileContents read(const QString& path, const QString& playlistsFolder,
                          const ReadPace& pace) {
    PlaylistInputStream in;
    if (!in.open(path)) return {false, in.errorText(), {}, {}};
    return readStream(in, QFileInfo(path).fileName(), playlistsFolder, pace);
}

ScheduleFileContents readBytes(const QByteArray& bytes, const QString& fileName,
                               const QString& playlistsFolder) {
    PlaylistInputStream in;
    if (!in.openBytes(bytes, fileName)) return {false, in.errorText(), {}, {}};
    return readStream(in, fileName, playlistsFolder);
}

}  // namespace ScheduleFile
