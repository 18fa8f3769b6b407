/*
 * Turns rows of record numbers into the bytes of a playlist or a CSV schedule, and puts such bytes
 * on disk. The two builders only read the database and return a byte array, which a caller can
 * hand to saveWhole. The CSV builder draws its date, time and quoting from the small csv functions
 * at the end.
 */
#include "library/playlistfile/PlaylistFileWriter.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "core/PlainText.h"
#include "library/zuDbData.h"
#include "platform/files/FileWriting.h"

namespace PlaylistFileWriter {

namespace {

constexpr Index kBreak = -1;

// Fields 7 and 9: the first two lines of the notes, or the default link.
std::pair<QString, QString> notesFields(const QString& notes, const QString& defaultLink) {
    QString text = notes;
    text.replace(u'\n', u'\r');
    if (text.isEmpty()) return {defaultLink, defaultLink};
    const QStringList lines = text.split(u'\r');
    if (lines.size() == 1) return {lines[0], lines[0]};
    return {lines[0], lines[1]};
}

}  // namespace

QByteArray ownFileBytes(const zuDbData& db, const std::vector<Index>& rows) {
    // Record 0 gives the header line, so the loop takes only records above 0 and never repeats it.
    QByteArray out = db.playlistFormatOutputWithEncoding(std::nullopt, 0, 0);
    out += '\n';
    for (const Index record : rows) {
        if (record == kBreak) {
            out += ":break\n";
        } else if (record > 0) {
            out += db.playlistFormatOutputWithEncoding(std::nullopt, record, 0);
            out += '\n';
        }
    }
    return out;
}

QByteArray csvBytes(const zuDbData& db, const std::vector<Index>& rows,
                    const CsvExportSettings& settings, const QString& playlistName,
                    const QDate& today) {
    // A date in the playlist's name wins over today's, and every track row carries the same one.
    QString date = csvScheduleDate(playlistName);
    if (date.isEmpty()) date = QLocale::system().toString(today, QLocale::ShortFormat);
    QByteArray out;
    // Kept with its fractions and cut to whole seconds only when printed, so rounding does not add
    // up: after two tracks of 10.6 s the third starts at 21, not 20.
    double start = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Index r = rows[i];
        if (r == kBreak) {
            out += ":break\r\n";
            continue;
        }
        if (r <= 0) continue;
        const double length = db.lengthSeconds(r, 0);
        const auto [notes1, notes2] = notesFields(db.notes(r, 0), settings.defaultLink);
        const QString id = db.recordID(r, 0);
        // The index counts breaks and skipped rows too: rows 5, -1, 7 number their tracks 0 and 2.
        const QStringList fields = {QString::number(i),
                                    date,
                                    csvTimecode(start),
                                    csvTimecode(length),
                                    db.title(r, 0),
                                    settings.mediaFolder + db.filename(r, 0),
                                    notes1,
                                    id.isEmpty() ? settings.defaultVideoLink : id,
                                    notes2,
                                    db.composer(r, 0),
                                    db.publisher(r, 0),
                                    db.artistFull(r, 0)};
        QStringList cells;
        // One record a line, as a scheduler reading the file line by line takes it.
        for (const QString& f : fields)
            cells << csvField(plaintext::oneLine(f, plaintext::Tabs::Kept));
        out += cells.join(u',').toUtf8();
        out += "\r\n";
        start += length;
    }
    return out;
}

PlaylistSaveResult saveWhole(const QString& path, const QByteArray& bytes) {
    // Asked before the write, which may itself put a file there; it only picks between the two
    // create failures.
    const bool existed = QFileInfo::exists(path);
    const platform::WriteResult written = platform::writeFileAtomically(path, bytes);
    if (written.ok()) return {};
    const bool started = written.step != platform::WriteResult::Step::create;
    const PlaylistSaveResult::Failure failure =
        started   ? PlaylistSaveResult::Failure::WriteFailed
        : existed ? PlaylistSaveResult::Failure::CannotCreateExisting
                  : PlaylistSaveResult::Failure::CannotCreate;
    return {failure, written.message, written.code};
}

QString csvTimecode(double seconds) {
    const auto whole = static_cast<qint64>(std::floor(std::max(seconds, 0.0)));
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 - hours * 60;
    const qint64 secs = whole % 60;
    QString text;
    if (hours > 0) text = QStringLiteral("%1:").arg(hours, 2, 10, QChar(u'0'));
    text +=
        QStringLiteral("%1:%2:00").arg(minutes, 2, 10, QChar(u'0')).arg(secs, 2, 10, QChar(u'0'));
    // Eight characters means no hours were written: 65.9 s gives "01:05:00", then "00:01:05:00",
    // while 3725 s is already "01:02:05:00".
    if (text.size() == 8) text.prepend(QLatin1String("00:"));
    return text;
}

QString csvScheduleDate(const QString& playlistName) {
    QString n = playlistName;
    // Taken off first because the tests below go by length: "010523.csv" must count as six
    // characters, not ten.
    if (n.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) n.chop(4);
    if (n.size() == 8 || (n.size() == 10 && n.contains(QLatin1String("20")))) {
        if (n.indexOf(u'_') == 1 || n.indexOf(u'-') == 1) {
            return n.replace(u'_', u'-').replace(u'-', u'/');
        }
        return {};
    }
    if (n.size() == 6) return n.mid(0, 2) + u'/' + n.mid(2, 2) + QLatin1String("/20") + n.mid(4, 2);
    return {};
}

QString csvField(const QString& text) {
    QString cell = text;
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,"B" becomes
    // "'=A,""B""".
    if (!cell.isEmpty() && QStringLiteral("=+-@").contains(cell.at(0))) cell.prepend(u'\'');
    const bool quote =
        cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!quote) return cell;
    // Inner quotes are doubled before the outer pair is added, which must stay single.
    cell.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + cell + u'"';
}

}  // namespace PlaylistFileWriter
