#include "library/LibraryImportRun.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>

#include "core/TR.h"
#include "core/encodedecode_date.h"
#include "core/encodedecode_text.h"
#include "library/ResolvedLocations.h"
#include "library/zuDb.h"

namespace {

constexpr int kFields = 41;

// mm:ss.hh from the file's cue-in and segue times (mmm:ss.hh from 100 minutes on); a time
// written with hours is taken as its minutes first, so that the cut keeps its whole length.
QString normalisedTime(QString text) {
    text = zuDb::minutesTimeText(text, 8);
    if (text.size() > 1 && text[1] == u':') text.prepend(u'0');
    if (text.size() == 5) text += QStringLiteral(".00");
    if (text.size() == 7) text += u'0';
    return text;
}

double numberAtStart(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?\d+(\.\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// A comma-separated line as tab-separated fields; double quotes enclose a field.
QString commasToTabs(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields.join(u'\t');
}

QStringList fieldsOf(QString line) {
    if (line.count(u'\t') < line.count(u',')) line = commasToTabs(line);
    if (line.contains(QStringLiteral("\"\t"))) {
        line.replace(QStringLiteral("\"\t"), QStringLiteral("\t"));
        line.replace(QStringLiteral("\t\""), QStringLiteral("\t"));
        if (line.startsWith(u'"')) line.remove(0, 1);
    }
    return line.split(u'\t');
}

// The file's lines, read to its end: each ends at CR LF, LF or CR alone (the line end of
// classic Mac Roman text), and the last one also at the end of the file.
QList<QByteArray> linesOf(const QByteArray& bytes, bool& lastEnded) {
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\n' && bytes[at] != '\r') continue;
        lines << bytes.mid(from, at - from);
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
        from = at + 1;
    }
    lastEnded = from == bytes.size();
    if (!lastEnded) lines << bytes.mid(from);
    return lines;
}

}  // namespace

LibraryImportRun::Rows LibraryImportRun::read(const QByteArray& bytes) {
    Rows out;
    bool lastEnded = true;
    const QList<QByteArray> lines = linesOf(bytes, lastEnded);
    for (int i = 0; i < 4 && i < lines.size(); ++i)
        if (lines[i].startsWith("D**")) {
            out.refusal = Refusal::NativeFile;
            return out;
        }
    if (lines.isEmpty() || bytes.contains('\0')) {
        out.refusal = Refusal::NoText;
        return out;
    }
    // The header is skipped whatever it holds; it only tells how many fields a row has.
    const qsizetype headerFields = fieldsOf(encodedecode::ZuGuessUTF8orMacRoman(lines[0])).size();
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = encodedecode::ZuGuessUTF8orMacRoman(lines[i]);
        if (line.size() <= 10) continue;
        QStringList fields = fieldsOf(line);
        // A last line with no line end after it and fewer fields than the header names is a
        // row the file stops inside of: the file was cut off.
        if (i == lines.size() - 1 && !lastEnded && fields.size() < headerFields) {
            out.refusal = Refusal::CutOff;
            out.rows.clear();
            out.complete.clear();
            return out;
        }
        // Fields 1 to 40 are always there, empty where the row has none.
        const bool complete = fields.size() >= kFields;
        while (fields.size() < kFields) fields << QString();
        out.rows.push_back(std::move(fields));
        out.complete.push_back(complete);
    }
    return out;
}

QString LibraryImportRun::message(Refusal refusal) {
    switch (refusal) {
        case Refusal::NativeFile:
            return TR::TRThatFileAppearsToBeANativeKelvaraDatabaseFile();
        case Refusal::CutOff:
            return QStringLiteral(
                "The file ends in the middle of a track: it was cut off "
                "and is not imported. The library is unchanged.");
        case Refusal::NoText:
            return QStringLiteral(
                "That file holds no text to import: it is empty, or it holds bytes "
                "that no text file holds. The library is unchanged.");
        case Refusal::Unreadable:
            return QStringLiteral("There was an error opening that file. (error #2)");
        case Refusal::None:
            break;
    }
    return {};
}

LibraryImportRun::LibraryImportRun(zuDb& db, Rows rows) : db_(db), rows_(std::move(rows)) {}

void LibraryImportRun::begin(QHash<QString, Index>& hotkeys) {
    {
        zuDb::WriteLock lock(db_);
        db_.totalTrackCount_ = 0;
        db_.totalRecordCount_ = 0;
        db_.clearUniqueIDIndex();
        db_.filePathsDict_.clear();
        ResolvedLocations::of(db_)->clear(db_);
    }
    db_.databaseEncodingNotKnown_ = true;
    db_.loadingDatabase_ = true;
    hotkeys.clear();
}

bool LibraryImportRun::step(QHash<QString, Index>& hotkeys, std::chrono::milliseconds budget) {
    QElapsedTimer clock;
    clock.start();
    while (next_ < rows_.rows.size()) {
        store(rows_.rows[next_], rows_.complete[next_], hotkeys);
        ++next_;
        if (clock.elapsed() >= budget.count()) break;
    }
    return next_ >= rows_.rows.size();
}

// The row's fields in the order the file gives them to the record: the columns first, then
// the setters. A row that lacks the chapters field keeps the new record's chapters and is
// named in the report.
void LibraryImportRun::store(const QStringList& f, bool complete, QHash<QString, Index>& hotkeys) {
    const Index r = db_.newRecord();
    if (r <= 0) return;
    lastRecord_ = r;
    {
        zuDb::WriteLock lock(db_);
        zuDb::Record& rd = db_.rec(r);
        const auto set = [&](int c, const QString& v) { rd.song[static_cast<std::size_t>(c)] = v; };
        set(1, f[0]);
        set(2, f[1]);
        set(3, f[2]);
        set(4, f[6]);
        set(5, normalisedTime(f[8]));
        set(6, f[4]);
        set(7, normalisedTime(f[7]));
        set(8, f[14]);
        set(9, f[3]);
        set(10, f[5]);
        set(11, f[9]);
        set(13, f[10]);
        set(14, f[15]);
        set(15, f[16]);
        rd.songFileID = static_cast<std::uint64_t>(std::max(0.0, numberAtStart(f[13])));
        rd.songfade = static_cast<std::int64_t>(numberAtStart(f[18]));
        rd.bitrate = static_cast<std::int64_t>(numberAtStart(f[39]));
        if (complete) {
            const QStringList chapters = f[40].split(u',');
            rd.songChapterCycle = chapters.value(0) == QLatin1String("True");
            rd.songChapterCue = static_cast<std::int64_t>(numberAtStart(chapters.value(1)));
            rd.songChapters = chapters.mid(2).join(u',');
        }
    }
    db_.UpdateSearchCache(r);
    if (!f[17].isEmpty()) hotkeys.insert(f[17], r);
    // The path as the file holds it: Linux names are their bytes, and a decomposed form
    // of "é" would name another file, or none.
    db_.filepath(r, 0, f[11]);
    db_.mixMemoryImportAll(r, 0, f[12]);
    db_.notes(r, 0, f[19]);
    db_.vocalist(r, 0, f[20]);
    db_.endingType(r, 0, f[21]);
    db_.restrictDateEnabled(r, 0, f[22]);
    db_.restrictDateStart(r, 0, encodedecode::ZuParseBadSQLDateTime(f[23]));
    db_.restrictDateStop(r, 0, encodedecode::ZuParseBadSQLDateTime(f[24]));
    db_.relatedArtist(r, 0, f[25]);
    db_.composer(r, 0, f[26]);
    db_.lyricist(r, 0, f[27]);
    db_.publisher(r, 0, f[28]);
    db_.recordID(r, 0, f[29]);
    db_.highestChart(r, 0, f[30]);
    db_.popularity(r, 0, f[31]);
    db_.energyMood(r, 0, f[32]);
    db_.UniqueID(r, 0, f[33]);
    db_.labelColor(r, 0, f[34]);
    if (!f[35].isEmpty()) db_.labelColorCustom(r, 0, true);
    db_.restrictDaypartEnabled(r, 0, f[36]);
    db_.restrictDaypartStart(r, 0, encodedecode::ZuParseBadSQLDateTime(f[37]));
    db_.restrictDaypartStop(r, 0, encodedecode::ZuParseBadSQLDateTime(f[38]));
    if (!complete) {
        const zuDb::Record& rd = db_.rec(r);
        shortRows_ << QStringLiteral("Missing colums for '") + rd.song[1] + u'/' + rd.song[2] +
                          u'\'';
    }
}

void LibraryImportRun::finish() {
    if (db_.trackCount() > 0) db_.sortDatabase(-1);
    db_.libraryChanged(true);
}

void LibraryImportRun::addCategories() {
    // Each text once: a library names the same few categories over and over.
    QSet<QString> seen;
    for (Index r = 1; r <= lastRecord_; ++r) {
        const QString text = db_.categories(r, 0);
        if (text.isEmpty() || seen.contains(text)) continue;
        seen.insert(text);
        db_.addCategory(text);
    }
}

void LibraryImportRun::end() { db_.loadingDatabase_ = false; }
