#include "logging/playlog/PlayLogLine.h"

#include "library/zuDbData.h"

namespace playlog {

namespace {

constexpr std::int64_t kSortMode = 0;

QString lengthColumn(const zuDbData& db, std::int64_t record) {
    if (db.segueTime(record, kSortMode).compare(QLatin1String("native"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("native");
    return db.displayTime(record, kSortMode, false);
}

QString dateColumns(const QDateTime& at) {
    return at.date().toString(QStringLiteral("yyyy-MM-dd")) + u'\t' +
           at.time().toString(QStringLiteral("HH:mm:ss"));
}

// The BPM as the library formats it, empty for none.
QString bpmColumn(const zuDbData& db, std::int64_t record) {
    const QString bpm = db.bpm(record, kSortMode);
    return bpm.toDouble() == 0 ? QString() : bpm;
}

}  // namespace

QString cleanField(const QString& value) {
    QString clean = value;
    for (QChar& c : clean)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return clean;
}

QStringList trackValues(const zuDbData& db, std::int64_t r) {
    return {
        db.title(r, kSortMode),    db.artistFull(r, kSortMode), db.album(r, kSortMode),
        db.year(r, kSortMode),     db.categories(r, kSortMode), db.notesSingleLine(r, kSortMode),
        lengthColumn(db, r),       db.playcount(r, kSortMode),  db.relatedArtist(r, kSortMode),
        db.composer(r, kSortMode), db.lyricist(r, kSortMode),   db.publisher(r, kSortMode),
        db.recordID(r, kSortMode), db.filepath(r, kSortMode),   db.UniqueID(r, kSortMode),
        bpmColumn(db, r)};
}

QString textLine(const QDateTime& queuedAt, const QString& text) {
    return dateColumns(queuedAt) + QStringLiteral("\t> ") + cleanField(text);
}

QString trackLine(const QDateTime& queuedAt, const QStringList& values) {
    QString line = dateColumns(queuedAt);
    for (const QString& value : values) line += u'\t' + cleanField(value);
    return line;
}

QString dayFileName(const QDate& day) {
    return QStringLiteral("Log ") + day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace playlog
