/*
 * Counts plays per library record from tab-separated log files, a few lines at a time so the
 * caller can do other work in between. Each line is resolved to a record index and tallied in
 * memory, and nothing reaches the library until write(). The caller repeats step() until it
 * returns false, then asks countsStillFit(), and either writes or calls restart(), because the
 * tallies are held by index and a reloaded library may have moved the records.
 */
#include "mainwindow/playcounts/PlayCountScan.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "core/encodedecode_date.h"

namespace {

// Takes "Log Monday.txt" or "log monday.txt", but not "Log Monday (2).txt", since a name with an
// opening bracket is left out.
bool isLogFile(const QFileInfo& entry) {
    return entry.exists() && !entry.isDir() &&
           entry.fileName().startsWith(QLatin1String("Log "), Qt::CaseInsensitive) &&
           !entry.fileName().contains(u'(');
}

// The number a text begins with, its fraction dropped; 0 when it begins with none.
int leadingNumber(const QString& text) {
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    // "09 PM" gives 9 and "PM" gives 0; digits too many for an int also give 0.
    return digits == 0 ? 0 : text.left(digits).toInt();
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

PlayCountScan::PlayCountScan(QStringList files, PlayCountLibrary& library)
    : files_(std::move(files)), library_(library) {
    noteLastPlays();
}

// Which records had a last-played text when the run began: only the others take a latest
// play from the logs, and only their lines' dates are read.
void PlayCountScan::noteLastPlays() {
    const Index records = library_.recordCount();
    // Records are numbered from 1, so there is one slot more than records and slot 0 stays unused.
    hadLastPlay_.assign(static_cast<size_t>(std::max<Index>(records, 0) + 1), false);
    for (Index r = 1; r <= records; ++r)
        hadLastPlay_[static_cast<size_t>(r)] = !library_.lastPlay(r).isEmpty();
}

PlayCountScan::~PlayCountScan() = default;

QStringList PlayCountScan::logFiles(const QString& logsFolder) {
    QStringList files;
    if (logsFolder.isEmpty() || !QFileInfo(logsFolder).isDir()) return files;
    QSet<QString> names;
    const QDir logs(logsFolder);
    // The Logs folder comes first, so its copy wins over an archived file of the same name.
    for (const QDir& folder : {logs, QDir(logs.filePath(QStringLiteral("Archived Logs")))}) {
        if (!folder.exists()) continue;
        for (const QFileInfo& entry :
             folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            // A day already read from the Logs folder is not counted again.
            if (!isLogFile(entry) || names.contains(entry.fileName())) continue;
            names.insert(entry.fileName());
            files << entry.absoluteFilePath();
        }
    }
    return files;
}

std::optional<QDateTime> PlayCountScan::playTime(const QString& date, const QString& time) {
    QDateTime day;
    if (!encodedecode::ZuParseDate(date, day)) return std::nullopt;
    const QString sqlDate = day.date().toString(Qt::ISODate);
    QString clock = time;
    // Eight characters are used unchanged as HH:mm:ss; other lengths are rebuilt. "2:05:09 PM"
    // splits into 2, 5 and 9 with the suffix PM and becomes 14:05:09, while "12:30:00 AM" becomes
    // 00:30:00. Without a suffix the hour stands, and missing parts count as 0.
    if (time.size() != 8) {
        const QStringList parts = time.split(u':');
        int h = leadingNumber(parts.value(0));
        const int m = leadingNumber(parts.value(1));
        const int s = leadingNumber(parts.value(2));
        const QString suffix = time.split(u' ').value(1);
        if (suffix.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0 && h < 12) h += 12;
        if (suffix.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0 && h == 12) h = 0;
        clock = twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
    }
    const QDateTime at =
        QDateTime::fromString(sqlDate + u' ' + clock, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid()) return std::nullopt;
    return at;
}

bool PlayCountScan::openNext() {
    // The stream reads through a plain pointer to the file, so it has to go before the file does.
    stream_.reset();
    file_.reset();
    while (next_ < fileCount()) {
        auto file = std::make_unique<QFile>(files_[next_++]);
        // A file gone since the listing, or one that cannot be read, is passed over.
        if (!file->exists() || !file->open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        file_ = std::move(file);
        stream_ = std::make_unique<QTextStream>(file_.get());
        stream_->setEncoding(QStringConverter::Utf8);
        return true;
    }
    return false;
}

// True means there may be more to read, false that the scan is finished. An empty file list gives
// false on the first call, with an empty tally.
bool PlayCountScan::step(int lines) {
    if (!stream_ && !openNext()) return false;
    for (int read = 0; read < lines; ++read) {
        QString line;
        if (!stream_->readLineInto(&line)) {
            // The end of the file, or a read failure: what it gave so far stays, and the next
            // file begins a slice of its own.
            stream_.reset();
            file_.reset();
            // Files left over may all turn out unreadable; the next call then finds none to open
            // and returns false.
            return next_ < fileCount();
        }
        readLine(line);
    }
    return true;
}

void PlayCountScan::readLine(const QString& line) {
    const QStringList f = line.split(u'\t');
    // Fields are numbered from 1, and one beyond the end of a short line reads as an empty string.
    auto field = [&f](int n) { return f.value(n - 1); };
    const Index record = library_.resolve(field(3) + u'\t' + field(4), field(16), field(17));
    // A line that matches no record is not counted.
    if (record < 1 || record > library_.recordCount()) return;
    auto found = plays_.find(record);
    // The key is kept at the record's first play, so that countsStillFit() can later tell whether
    // the index still means the same record.
    if (found == plays_.end()) found = plays_.insert(record, Plays{library_.key(record), 0, {}});
    Plays& plays = *found;
    ++plays.count;
    if (hadLastPlay(record)) return;
    const std::optional<QDateTime> at = playTime(field(1), field(2));
    // Files are read in order of name, not of day, so the newest play is found by comparing. A
    // line without a readable time has still been counted above.
    if (at && (!plays.latest || *at > *plays.latest)) plays.latest = at;
}

int PlayCountScan::tally(Index record) const { return plays_.value(record).count; }

bool PlayCountScan::hadLastPlay(Index record) const {
    const auto r = static_cast<size_t>(record);
    // An index past the noted range counts as having no last-played text.
    return r < hadLastPlay_.size() && hadLastPlay_[r];
}

void PlayCountScan::restart() {
    stream_.reset();
    file_.reset();
    next_ = 0;
    plays_.clear();
    // Noted afresh, since the old marks belong to the indexes of the library as it was before.
    noteLastPlays();
}

bool PlayCountScan::countsStillFit() const {
    const Index records = library_.recordCount();
    // Checks just the records that have plays: if index 5 was tallied under one key and now has
    // another, or lies beyond the last record, the tally no longer fits.
    for (auto it = plays_.cbegin(); it != plays_.cend(); ++it)
        if (it.key() > records || library_.key(it.key()) != it->key) return false;
    return true;
}

void PlayCountScan::write() {
    const QLocale locale;
    const Index records = library_.recordCount();
    // Goes through all records, not just the tallied ones, so a record no log line names has its
    // old count replaced by 0.
    for (Index r = 1; r <= records; ++r) {
        const Plays plays = plays_.value(r);
        library_.setPlaycount(r, QString::number(plays.count));
        // Set only for records that had no last-played text when noted, so an existing text is
        // never overwritten by one from the logs.
        if (plays.latest)
            library_.setLastPlay(
                r, locale.toString(plays.latest->date(), QLocale::ShortFormat) + u' ' +
                       locale.toString(plays.latest->time(), QLocale::ShortFormat));
    }
}
