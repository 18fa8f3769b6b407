/*
 * Turns a snapshot of log rows and a field list into the report's bytes, then names and saves the
 * file. `writeReport` runs one Writer: its constructor works out columns, delimiters, line ending
 * and the values shared by many lines, then `write` adds the header, one line per kept row and,
 * for BMI, a counting trailer. A row becomes a list of texts indexed by field number, and
 * `buildLine` picks the ticked ones from it. Row order matters, since a syndicated report follows
 * the program from row to row and relative times count from the first line written.
 */
#include "logging/reports/ReportWriter.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>

#include "core/PlainText.h"
#include "core/encodedecode_time.h"
#include "core/encodedecode_typecodes.h"
#include "logging/reports/ReportText.h"
#include "platform/files/FileWriting.h"

namespace reports {

namespace {

using logwindow::LogRow;
using namespace logwindow;

// ---- the field list ----

int fixedWidth(const ReportField& field) {
    // Zero means no fixed width, so the field is joined by a delimiter. "12" and "12.7" give 12,
    // "12 chars" gives 12 by its leading digits, "(tab)" and "-3" give 0.
    bool ok = false;
    const double width = field.width.trimmed().toDouble(&ok);
    if (ok) return width > 0 ? static_cast<int>(width) : 0;
    int digits = 0;  // "12 chars": the number at its start
    while (digits < field.width.size() && field.width[digits].isDigit()) ++digits;
    return field.width.left(digits).toInt();
}

QString delimiterOf(const ReportField& field) {
    const QString w = field.width.trimmed();
    if (w.compare(QLatin1String("(tab)"), Qt::CaseInsensitive) == 0) return QStringLiteral("\t");
    // The delimiter is closing quote, comma, opening quote; `buildLine` adds the outermost pair,
    // so values a and b come out as "a","b".
    if (w.compare(QLatin1String("(comma)"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("\",\"");
    if (w.compare(QLatin1String("(pipe)"), Qt::CaseInsensitive) == 0) return QStringLiteral("|");
    if (w.startsWith(u'(')) {
        // The text in the brackets is the delimiter: "(;)" gives ";", "()" gives an empty one, and
        // a missing ")" takes the rest of the text.
        const qsizetype close = w.indexOf(u')');
        return w.mid(1, close < 0 ? -1 : close - 1);
    }
    return QStringLiteral("\t");
}

bool isComma(const ReportField& f) {
    return fixedWidth(f) == 0 &&
           f.width.trimmed().compare(QLatin1String("(comma)"), Qt::CaseInsensitive) == 0;
}

QList<ReportField> tickedFields(const QList<ReportField>& fields) {
    QList<ReportField> ticked;
    for (const ReportField& f : fields)
        if (f.ticked) ticked.append(f);
    return ticked;
}

// ---- line building ----

struct LineStyle {
    bool csv = false;  // a comma delimiter joins the fields
    bool upper = false;
    bool ascii = false;
};

QString converted(QString text, const LineStyle& style) {
    if (style.upper) text = text.toUpper();
    if (style.ascii) text = toAscii(text);
    return text;
}

// A ticked field as the line builder uses it: its value's index, and its fixed width or the
// delimiter in front of it.
struct Column {
    int fieldNumber = 0;
    int width = 0;
    QString delimiter;
};

QList<Column> columnsOf(const QList<ReportField>& ticked, const LineStyle& style) {
    QList<Column> columns;
    for (const ReportField& f : ticked)
        columns.append({f.fieldNumber, fixedWidth(f), converted(delimiterOf(f), style)});
    return columns;
}

// The delimiters that separate this layout's fields, each once: a value must not hold one, or
// a reader would split the value there. A delimiter with a letter or a digit in it is taken as
// the text it is, and values keep such letters.
QStringList separatorsOf(const QList<Column>& columns) {
    QStringList separators;
    for (const Column& c : columns) {
        const bool punctuationOnly = std::none_of(c.delimiter.begin(), c.delimiter.end(),
                                                  [](QChar ch) { return ch.isLetterOrNumber(); });
        if (c.width <= 0 && !c.delimiter.isEmpty() && punctuationOnly &&
            !separators.contains(c.delimiter))
            separators << c.delimiter;
    }
    return separators;
}

// One line from the ticked fields' values: on one line, converted, quoted for the file, then
// cut to fixed widths.
QString buildLine(const QList<Column>& columns, const QStringList& values, const LineStyle& style) {
    QString line;
    bool first = true;
    const QStringList separators = separatorsOf(columns);
    for (const Column& column : columns) {
        // On one line before the conversion, which would make a "?" of each control
        // character beyond ASCII; the file's own quoting after it, which can make quotes.
        const plaintext::Tabs tabs = style.csv ? plaintext::Tabs::Kept : plaintext::Tabs::ToSpace;
        // `value()` gives empty text for a field number outside the list, so such a column stays
        // empty and the line keeps its shape.
        QString value =
            converted(plaintext::oneLine(values.value(column.fieldNumber), tabs), style);
        value = style.csv ? csvValue(value) : plainValue(value, separators);
        // A fixed-width column gets no delimiter; a delimited one gets its own in front unless it
        // opens the line. Widths "5" and "(tab)" with ab and cd give ab, three spaces, a tab, cd.
        if (column.width > 0) {
            line += LSet(value, column.width);
        } else {
            if (!first) line += column.delimiter;
            line += value;
        }
        first = false;
    }
    if (style.csv) line = u'"' + line + u'"';
    return line;
}

// ---- working state of one save ----

struct Program {
    QString title, episode, showDate;
};

// Programs start at the event of an opened playlist, its English text; a log written with a
// translated event text starts none.
std::optional<QString> openedPlaylistName(const QString& title) {
    // Text before the marker is ignored: "> Opened Playlist: Morning Show" gives "Morning Show".
    // No marker gives nullopt, while a marker with no name after it still starts a program, with
    // an empty title.
    static const QString marker = QStringLiteral("> Opened Playlist");
    const qsizetype at = title.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return std::nullopt;
    QString rest = title.mid(at + marker.size());
    if (rest.startsWith(u':')) rest.remove(0, 1);
    return rest.trimmed();
}

bool isUsDate(const QString& word) {
    return word.size() == 10 && word[2] == u'/' && word[5] == u'/';
}

void startProgram(Program& program, QString title) {
    // Splits a title such as "Morning Show 03/15/2024 - 12 - Guests" into title "Morning Show",
    // episode "12" and the date. A part the title lacks keeps the value it had before. The word
    // list is made before the loop, so cutting dates out of the title does not disturb it; with
    // several dates the last one stays.
    for (const QString& raw : title.split(u' ', Qt::SkipEmptyParts)) {
        const QString word = raw.trimmed();
        if (!isUsDate(word)) continue;
        title.remove(title.indexOf(word), word.size());
        title = title.trimmed();
        program.showDate = word;
    }
    // The dash is tried before the hash, and only the text between the first separator and the
    // next, or the end, counts. "Jazz Hour #7" gives episode 7; "Show - live" has no number there,
    // so the title stays whole.
    for (const QChar separator : {u'-', u'#'}) {
        const qsizetype at = title.indexOf(separator);
        if (at < 0) continue;
        const qsizetype next = title.indexOf(separator, at + 1);
        const QString between = title.mid(at + 1, next < 0 ? -1 : next - at - 1).trimmed();
        qsizetype digits = 0;
        while (digits < between.size() && between[digits].isDigit()) ++digits;
        const int number = between.left(digits).toInt();
        if (number > 0) {
            program.episode = QString::number(number);
            title = title.left(at).trimmed();
            break;
        }
    }
    program.title = title;
}

QString aggregationKey(const LogRow& row) {
    const QString id = row.cell(ColUniqueID);
    if (!id.isEmpty()) return id;
    // The control characters keep this key apart from a plain ID, and keep title "AB" with artist
    // "C" apart from "A" with "BC".
    return QChar(0x1F) + row.cell(ColTitle) + QChar(0x1F) + row.cell(ColArtist);
}

bool leftOut(const LogRow& row, const ReportOptions& o) {
    // Shared by the play count and the line writer, so both work on the same rows. The later date
    // formatting relies on undated rows being stopped here.
    if (!row.dated) return true;
    if (o.filterEvents && row.isEvent()) return true;
    return o.filterCategories && inExcludeCategoryList(row.cell(ColCategories), o.catFilter);
}

// The month of the first row in the list's order as shown: a day's log and a range list their
// plays oldest first, the recent view newest first, and a sort by a column orders them anew.
QString reportPeriod(const std::vector<LogRow>& rows) {
    // A first row of 15 March 2024 gives "20240301". Only that row counts, even if the filters
    // leave it out; when it has no date, the period is empty.
    if (rows.empty() || !rows.front().dated) return {};
    return rows.front().day.toString(QStringLiteral("yyyyMM")) + QStringLiteral("01");
}

void formatDateTime(QStringList& v, const LogRow& row, DateTimeFormat format) {
    // 5 March 2024 gives "2024-03-05", "20240305" or "03/05/2024"; the time is HH:MM:SS in all
    // three formats. The list must already reach the date and time columns.
    const QDate d = row.day;
    const QTime t = row.time;
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString year = QString::number(d.year()).rightJustified(4, u'0');
    switch (format) {
        case DateTimeFormat::Sql:
            v[ColDate] = year + u'-' + two(d.month()) + u'-' + two(d.day());
            break;
        case DateTimeFormat::Compact:
            v[ColDate] = year + two(d.month()) + two(d.day());
            break;
        case DateTimeFormat::UsDate:
            v[ColDate] = two(d.month()) + u'/' + two(d.day()) + u'/' + year;
            break;
    }
    v[ColTime] = two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second());
}

QString customValue(const QString& name, const QString& period, const QStringList& v) {
    const auto is = [&](const char* text) {
        return name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    // These names act as commands replaced by a value; another name is itself the value, so a
    // custom field named "Studio B" prints "Studio B" on its lines.
    if (is("Report Period")) return period;
    if (is("Log or MM/DD/YYYY?")) return v[ColDate];
    if (is("Transmit Type? (A-L)")) return QStringLiteral("A");
    if (is("Tuning Hours? (ATH)")) return QStringLiteral("n/a");
    return name;
}

// Serves one report: output and counters build up in the object, so `write` is for a single call.
// It keeps references to rows, options and context, which must outlive it.
class Writer {
  public:
    Writer(const std::vector<LogRow>& rows, const ReportOptions& o, const ReportContext& c)
        : rows_(rows), o_(o), c_(c), kind_(kindOfPreset(o.preset)), fields_(o.fields) {
        // The steps depend on each other: the ticked fields decide whether the file is CSV, for
        // which one comma field is enough, and the columns need the finished style.
        ticked_ = tickedFields(fields_);
        style_.csv = std::any_of(ticked_.begin(), ticked_.end(), isComma);
        style_.upper = o.useUPPERCASE;
        style_.ascii = o.useASCII;
        columns_ = columnsOf(ticked_, style_);
        eol_ = o.useCRLF ? QStringLiteral("\r\n") : QStringLiteral("\n");
        // The period and the starting program must be set before the custom fields are named,
        // because that call bakes them into the stored values.
        period_ = reportPeriod(rows);
        if (kind_ == ReportKind::NprSyndicated && fields_.size() >= 3)
            program_ = {fields_[0].name, fields_[1].name, fields_[2].name};
        nameCustomFields();
    }

    // A syndicated report's program as the last row left it: title, episode, show date.
    QStringList programNames() const {
        if (kind_ != ReportKind::NprSyndicated || fields_.size() < 3) return {};
        return {program_.title, program_.episode, program_.showDate};
    }

    QByteArray write() {
        writeHeader();
        // The totals must be complete before the first line, since a track is written at its first
        // row with its full count.
        if (o_.aggregateTracks) countPlays();
        for (const LogRow& row : rows_) {
            if (canceled()) return {};
            writeRow(row);
        }
        // The trailer is 39 characters: 4 for the mark, 12 for the number of lines written, header
        // not counted, and 23 spaces. 250 lines give "250" and nine spaces.
        if (kind_ == ReportKind::Bmi)
            out_ += QStringLiteral("TRLR") + LSet(QString::number(written_), 12) +
                    QString(23, u' ') + eol_;
        return out_.toUtf8();
    }

  private:
    bool canceled() const { return c_.cancel && c_.cancel->load(std::memory_order_relaxed); }

    void writeHeader() {
        switch (kind_) {
            case ReportKind::Bmi:
                out_ += bmiHeader() + eol_;
                return;
            case ReportKind::NprPlaylist:
            case ReportKind::NprSyndicated:
            case ReportKind::SoundExchange:
                out_ += formatHeader() + eol_;
                return;
            case ReportKind::Default:
            case ReportKind::Custom:
                break;
        }
        if (style_.csv) {
            // A CSV file's header is a CSV record too, so readers see one name per column.
            QStringList byNumber(kLogColumns + fields_.size() + 1);
            for (const ReportField& f : ticked_)
                if (f.fieldNumber >= 0 && f.fieldNumber < byNumber.size())
                    byNumber[f.fieldNumber] = f.name;
            out_ += buildLine(columns_, byNumber, style_) + eol_;
            return;
        }
        QString header;
        for (const ReportField& f : ticked_) header += plainValue(f.name) + u'\t';
        out_ += converted(header, style_) + eol_;
    }

    QString bmiHeader() const {
        // The station's name and accounts stay placeholders for the station to fill in.
        const auto part = [&](const char* placeholder, int width) {
            return LSet(converted(QLatin1String(placeholder), style_), width);
        };
        // With a valid start time the header has 111 characters: 7 + 25 + 16 + 8 + 4 + 14 + 14 +
        // 23.
        const QDateTime at = c_.saveStart;
        return converted(QStringLiteral("HEDRINT"), style_) +
               part("<------STATION NAME----->", 25) +
               at.toString(QStringLiteral("yyyyMMddHH:mm:ss")) +
               at.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("FMDT") +
               part("<---ACCOUNT-->", 14) + part("<-OTHER ACCT->", 14) + QString(23, u' ');
    }

    // The NPR headers name the ticked rows only; the SoundExchange header always names all ten
    // columns of its format.
    QString formatHeader() const {
        QStringList names;
        QString joiner = QStringLiteral("\t");
        if (kind_ == ReportKind::SoundExchange) {
            names = QStringLiteral(
                        "NAME_OF_SERVICE,TRANSMISSION_CATEGORY,FEATURED_ARTIST,"
                        "SOUND_RECORDING_TITLE,ISRC,ALBUM_TITLE,MARKETING_LABEL,"
                        "AGGREGATE_TUNING_HOURS,CHANNEL_OR_PROGRAM_NAME,PLAY_FREQUENCY")
                        .split(u',');
            return names.join(u'|');
        } else if (kind_ == ReportKind::NprSyndicated) {
            names = QStringLiteral(
                        "Program Title,Episode ID,Show Date,Start Time,Duration,"
                        "Artist,Song Title,Album Title,Record Label")
                        .split(u',');
        } else {
            names = QStringLiteral("Start Time,Duration,Title,Artist,Album,Label").split(u',');
        }
        QStringList shown;
        for (qsizetype n = 0; n < names.size(); ++n) {
            // The playlist's Start Time stands for the Date and Time rows together.
            const qsizetype row = kind_ == ReportKind::NprPlaylist && n > 0 ? n + 1 : n;
            // Names and fields are matched by position, so the field list must keep the order of
            // the names. For the playlist, name 1, "Duration", reads row 2, and "Start Time" shows
            // when row 0 or row 1 is ticked.
            const bool ticked = row < fields_.size() && fields_[row].ticked;
            const bool timeTicked = kind_ == ReportKind::NprPlaylist && n == 0 &&
                                    fields_.size() > 1 && fields_[1].ticked;
            if (ticked || timeTicked) shown.append(names[n]);
        }
        return shown.join(joiner);
    }

    void countPlays() {
        for (const LogRow& row : rows_)
            if (!leftOut(row, o_)) ++plays_[aggregationKey(row)];
    }

    void writeRow(const LogRow& row) {
        // Runs before the filter, because the row that opens a playlist may itself be an event
        // that the filter leaves out.
        if (kind_ == ReportKind::NprSyndicated) followProgram(row);
        if (leftOut(row, o_)) return;
        if (o_.aggregateTracks) {
            const QString key = aggregationKey(row);
            if (seen_.contains(key)) return;
            seen_.insert(key, true);
        }
        out_ += buildLine(columns_, rowValues(row), style_) + eol_;
        ++written_;
    }

    void followProgram(const LogRow& row) {
        const auto name = openedPlaylistName(row.cell(ColTitle));
        if (!name) return;
        startProgram(program_, *name);
        // The next row written becomes time zero of the new program. The custom fields are renamed
        // after the program has changed, as their stored values hold its texts.
        relativeBase_.reset();
        nameCustomFields();
    }

    QStringList rowValues(const LogRow& row) {
        // Filled up to the log columns so that the indexing below is in range and the custom
        // values appended at the end land on their field numbers.
        QStringList v = row.cells();
        while (v.size() < kLogColumns) v.append(QString());
        if (!o_.useDateTimeFormat && !o_.aggregateTracks) {
            v[ColDate] = displayCell(row, ColDate);
            v[ColTime] = displayCell(row, ColTime);
        }
        v[ColLength] = displayCell(row, ColLength);
        if (kind_ == ReportKind::NprSyndicated && v[ColPublisher].isEmpty())
            v[ColPublisher] = QStringLiteral("N/A");
        if (o_.useDateTimeFormat) formatDateTime(v, row, o_.dateTimeFormat);
        // Runs after the date format, so it replaces the time and leaves the date. The first row
        // written is 00:00:00; one 245 seconds later is 00:04:05.
        if (o_.useRelativeStartTimes) {
            if (!relativeBase_) relativeBase_ = row.when;
            v[ColTime] = hhmmss(row.when - *relativeBase_);
        }
        if (o_.useHHMMSS)
            v[ColLength] = hhmmss(static_cast<qint64>(
                encodedecode::convertTimeDisplayToSeconds(row.cell(ColLength))));
        // Comes after the time steps because merged plays have no single date or time, so "n/a"
        // must win.
        if (o_.aggregateTracks) {
            v[ColDate] = v[ColTime] = QStringLiteral("n/a");
            v[ColPlays] = QString::number(plays_.value(aggregationKey(row)));
        }
        // Must stay last: a custom field that repeats the date copies the cell as the steps above
        // left it.
        appendCustomValues(v);
        return v;
    }

    // The names of the custom fields by field number; the syndicated report's first three
    // rows carry the current program instead.
    void nameCustomFields() {
        const int last = std::max<int>(kLogColumns, static_cast<int>(fields_.size()));
        customNames_ = QStringList(last);
        for (qsizetype i = 0; i < fields_.size(); ++i) {
            QString name = fields_[i].name;
            // The program goes by row position, not by field number: rows 0, 1 and 2.
            if (kind_ == ReportKind::NprSyndicated && i < 3)
                name = i == 0 ? program_.title : i == 1 ? program_.episode : program_.showDate;
            if (fields_[i].fieldNumber >= 0 && fields_[i].fieldNumber < last)
                customNames_[fields_[i].fieldNumber] = name;
        }
        // The values that stay the same on every line, worked out once.
        const QString dateMark = QStringLiteral("\x01date");
        // A trial run with a marker in the date cell finds the fields that copy the date. Their
        // value differs from row to row and is read later; the others are stored until the program
        // changes.
        QStringList probe(kLogColumns);
        probe[ColDate] = dateMark;
        customValues_ = QStringList(last);
        customIsDate_.assign(last, false);
        for (int n = kLogColumns; n < last; ++n) {
            customValues_[n] = customValue(customNames_[n], period_, probe);
            customIsDate_[n] = customValues_[n] == dateMark;
        }
    }

    void appendCustomValues(QStringList& v) const {
        for (qsizetype n = kLogColumns; n < customNames_.size(); ++n)
            v.append(customIsDate_[n] ? v[ColDate] : customValues_[n]);
    }

    const std::vector<LogRow>& rows_;
    const ReportOptions& o_;
    const ReportContext& c_;
    ReportKind kind_;
    QList<ReportField> fields_;
    QList<ReportField> ticked_;
    QList<Column> columns_;
    LineStyle style_;
    QString eol_;
    QString period_;
    Program program_;
    QStringList customNames_;
    QStringList customValues_;
    std::vector<bool> customIsDate_;
    std::optional<qint64> relativeBase_;
    QHash<QString, int> plays_;
    QHash<QString, bool> seen_;
    int written_ = 0;
    QString out_;
};

// ---- file names ----

QString customSuffix(const QList<ReportField>& fields) {
    // The suffix follows the majority of ticked fields; fixed widths count as others. Two tabs and
    // two commas, or nothing ticked, give ".tsv".
    int tabs = 0, commas = 0, others = 0;
    for (const ReportField& f : tickedFields(fields)) {
        const QString w = f.width.trimmed().toLower();
        if (w == QLatin1String("(tab)"))
            ++tabs;
        else if (w == QLatin1String("(comma)"))
            ++commas;
        else
            ++others;
    }
    if (others > commas && others > tabs) return QStringLiteral(".txt");
    if (commas > others && commas > tabs) return QStringLiteral(".csv");
    return QStringLiteral(".tsv");
}

// A name part that cannot leave the chosen folder.
QString safeNamePart(QString text) {
    for (QChar& c : text)
        if (c == u'/' || c == u'\\' || c == QChar(0)) c = u'_';
    return text;
}

// The dates are those of a shown range of days; without one, the day of the save.
QString soundExchangeName(const ReportOptions& o, const ReportContext& c) {
    // Service "Studio B", a second field name beginning with "b" and the range 1 to 31 March 2024
    // give "Studio B01032024-31032024_B.txt". An empty second name gives the letter A.
    const QDate today = c.saveStart.date();
    const QDate from = c.rangeFirst.value_or(today);
    const QDate to = c.rangeLast.value_or(today);
    const QString service = o.fields.isEmpty() ? QString() : o.fields[0].name;
    QChar letter = o.fields.size() > 1 && !o.fields[1].name.isEmpty()
                       ? o.fields[1].name[0].toUpper()
                       : QChar(u'A');
    if (letter.unicode() > 77) letter = u'A';
    return safeNamePart(service) + from.toString(QStringLiteral("ddMMyyyy")) + u'-' +
           to.toString(QStringLiteral("ddMMyyyy")) + u'_' + safeNamePart(QString(letter)) +
           QStringLiteral(".txt");
}

}  // namespace

QString suggestedFileName(const ReportOptions& o, const ReportContext& c) {
    const QString logName = safeNamePart(c.logName);
    switch (kindOfPreset(o.preset)) {
        case ReportKind::Bmi:
            // The month has no leading zero: a save in March 2024 gives "KBMI243.EMR".
            return QStringLiteral("KBMI") + c.saveStart.toString(QStringLiteral("yy")) +
                   QString::number(c.saveStart.date().month()) + QStringLiteral(".EMR");
        case ReportKind::Default:
            return logName + QStringLiteral(".tsv");
        case ReportKind::NprPlaylist:
        case ReportKind::NprSyndicated:
            return logName + QStringLiteral(".txt");
        case ReportKind::SoundExchange:
            return soundExchangeName(o, c);
        case ReportKind::Custom:
            break;
    }
    return logName + customSuffix(o.fields);
}

QByteArray writeReport(const std::vector<LogRow>& rows, const ReportOptions& options,
                       const ReportContext& context, QStringList* lastProgram) {
    Writer writer(rows, options, context);
    QByteArray report = writer.write();
    // The program is read after the write, which moves it along row by row.
    if (lastProgram) *lastProgram = writer.programNames();
    return report;
}

bool saveReport(const QString& path, const QByteArray& report, QString& error) {
    const platform::WriteResult written = platform::writeFileAtomically(path, report);
    // `error` changes only on failure, so a caller can set a default text beforehand. The file
    // type is set only on a file that was written, and does not affect the result.
    if (!written.ok()) error = written.message;
    if (written.ok()) encodedecode::MacType(QFileInfo(path), QStringLiteral("TEXT"));
    return written.ok();
}

}  // namespace reports
