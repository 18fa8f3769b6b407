#include "logging/playlog/PlayLogLine.h"

#include "core/PlainText.h"
#include "library/zuDbData.h"
#include "platform/media/SoundEnd.h"

namespace playlog {

namespace {

constexpr std::int64_t kSortMode = 0;

}  // namespace

QString lengthColumn(const zuDbData& db, std::int64_t record, double soundEnd) {
    // A record that gives more than plays of its file (the file was cut short since it was
    // imported) is logged with what plays; "native" and unusable lengths read far below a
    // millisecond. A record imported from the file as it is gives what plays already.
    const double heard = soundEnd - db.cueinTimeSeconds(record, kSortMode);
    const double playing = db.lengthSeconds(record, kSortMode);
    if (soundEnd > 0 && (playing < 0.001 || platform::media::cutShort(playing, heard)))
        return zuDbData::displayLength(heard);
    if (db.segueTime(record, kSortMode).compare(QLatin1String("native"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("native");
    return db.displayTime(record, kSortMode, false);
}

namespace {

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

QStringList trackValues(const zuDbData& db, std::int64_t r, double soundEnd) {
    return {db.title(r, kSortMode),         db.artistFull(r, kSortMode),
            db.album(r, kSortMode),         db.year(r, kSortMode),
            db.categories(r, kSortMode),    db.notesSingleLine(r, kSortMode),
            lengthColumn(db, r, soundEnd),  db.playcount(r, kSortMode),
            db.relatedArtist(r, kSortMode), db.composer(r, kSortMode),
            db.lyricist(r, kSortMode),      db.publisher(r, kSortMode),
            db.recordID(r, kSortMode),      db.filepath(r, kSortMode),
            db.UniqueID(r, kSortMode),      bpmColumn(db, r)};
}

QString textLine(const QDateTime& queuedAt, const QString& text) {
    return dateColumns(queuedAt) + QStringLiteral("\t> ") + plaintext::oneLine(text);
}

QString trackLine(const QDateTime& queuedAt, const QStringList& values) {
    QString line = dateColumns(queuedAt);
    for (qsizetype i = 0; i < values.size(); ++i)
        line += u'\t' + (i == kPathValue ? plaintext::pathOnOneLine(values[i])
                                         : plaintext::oneLine(values[i]));
    return line;
}

QString dayFileName(const QDate& day) {
    return QStringLiteral("Log ") + day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace playlog
