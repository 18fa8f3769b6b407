/*
 * Writes the library as tab-separated UTF-8 text, one line per track, in slices of time so that a
 * caller can do other work in between. The constructor turns the hot-key table around, from
 * key-to-record into record-to-key, so that each line finds its key by index. After that, step is
 * called until it returns true; it walks the sorted positions and appends what line builds for
 * each. The title line comes separately from header, and its columns must stay in step with the
 * fields in line.
 */
#include "library/LibraryExportRun.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>

#include "core/PlainText.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "library/zuDb.h"

namespace {

constexpr int kSortMode = 1;

// The 41 titles stand in the same order as the 41 fields in line(). Nothing checks this, so a
// column added, moved or dropped here needs the same change there, or the later values end up
// under the wrong titles.
QString titles() {
    const auto two = [](const QString& a, const QString& b) { return a + u' ' + b; };
    return QStringList{TR::TRTitle(),
                       TR::TRArtist(),
                       TR::TRArtistLastName(),
                       TR::TRAlbum(),
                       TR::TRCategory(),
                       TR::TRYear(),
                       TR::TRIntro(),
                       TR::TRCue_inTime(),
                       TR::TRSegueTime(),
                       TR::TRBPM(),
                       TR::TRVolume(),
                       TR::TRPath(),
                       two(TR::TRMixer(), TR::TRMemory()),
                       TR::TRFileID(),
                       TR::TRPitch(),
                       TR::TRPlayCount(),
                       TR::TRLastPlayed(),
                       TR::TRHotKey(),
                       TR::TRFadeOverride(),
                       TR::TRNotes(),
                       TR::TRVocalist(),
                       TR::TREndingType(),
                       TR::TRRestrictPlayEnabled(),
                       two(TR::TRStart(), TR::TRDate()),
                       two(TR::TRStop(), TR::TRDate()),
                       TR::TRRelatedArtist(),
                       TR::TRComposer(),
                       TR::TRLyricist(),
                       TR::TRPublisher(),
                       TR::TRRecordID(),
                       TR::TRHighestChart(),
                       TR::TRPopularity(),
                       TR::TREnergy_Mood(),
                       TR::TRUniqueID(),
                       TR::TRColor(),
                       two(TR::TRColor(), TR::TROn()),
                       TR::TRRestrictDayparts(),
                       two(TR::TRStart(), TR::TRTime()),
                       two(TR::TRStop(), TR::TRTime()),
                       TR::TRBitrate(),
                       TR::TRChapters()}
        .join(u'\t');
}

// A field never holds the file's separators, which would shift its columns, nor a control
// character (a NUL ends the line for many readers): it goes on one line of plain text, a
// carriage return kept as "¶", the library's own mark of a line break.
QString clean(QString text) { return plaintext::oneLine(text.replace(u'\r', QStringLiteral("¶"))); }

// The location keeps every character but the separators, so that the import finds its file.
QString cleanPath(QString text) {
    return plaintext::pathOnOneLine(text.replace(u'\r', QStringLiteral("¶")));
}

// A value that does not convert to a date keeps its own text, so an empty one gives an empty
// field.
QString dateTimeText(const QVariant& value) {
    const QDateTime at = value.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
}

// The colour as "&h00RRGGBB", the form the colour setter reads back as the same colour.
QString colourText(const QVariant& value) {
    // The exact type is tested as well because a QVariant holding text can also convert to QColor.
    // Anything but a QColor is read as a number, and one that does not parse gives 0, black. The
    // mask drops the alpha byte: red 255, green 128, blue 0 becomes "&h00FF8000".
    std::uint32_t rgb = 0;
    if (value.canConvert<QColor>() && value.metaType().id() == QMetaType::QColor)
        rgb = value.value<QColor>().rgb() & 0xFFFFFF;
    else
        rgb = value.toUInt() & 0xFFFFFF;
    return QStringLiteral("&h00") +
           QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

LibraryExportRun::LibraryExportRun(zuDb& db, const QHash<QString, Index>& hotkeys) : db_(db) {
    // One slot more than the record count, so that the count itself is a valid index: with 10
    // records, 0 to 10 are accepted and 11 throws.
    keyOf_.resize(static_cast<std::size_t>(db.recordCount() + 1));
    for (auto it = hotkeys.constBegin(); it != hotkeys.constEnd(); ++it) {
        // Checked before the cast below, which would turn a negative record into a huge index.
        if (it.value() < 0 || it.value() > db.recordCount())
            throw OutOfBoundsException(QStringLiteral("The hot key %1 plays record %2, which the "
                                                      "library does not hold")
                                           .arg(it.key())
                                           .arg(it.value()));
        // A record has one slot, so of several keys for the same record the last one met stays, in
        // the hash's unspecified order.
        keyOf_[static_cast<std::size_t>(it.value())] = it.key();
    }
}

// Ends in a single line feed like the track lines, and is written ahead of them by the caller,
// since step() never adds it.
QByteArray LibraryExportRun::header() { return titles().toUtf8() + '\n'; }

LibraryExportRun::Index LibraryExportRun::total() const { return db_.trackCount(); }

// Appends to `out` without clearing it, and returns true once the last position is done. An empty
// library is done at once with nothing added.
bool LibraryExportRun::step(QByteArray& out, std::chrono::milliseconds budget) {
    QElapsedTimer clock;
    clock.start();
    // The total is read again on each pass, so the walk follows a track count that changes between
    // calls.
    while (position_ < total()) {
        out += line(++position_);
        // The clock is read after a line, not before, so each call with tracks left moves on by at
        // least one position, even with a budget of 0. Three tracks at budget 0 take three calls:
        // false, false, true. A call can overrun its budget by the time of its last line.
        if (clock.elapsed() >= budget.count()) break;
    }
    return position_ >= total();
}

QByteArray LibraryExportRun::line(Index p) {
    // The position counts from 1 in the sorted order; the record index it maps to is what the
    // fields and the hot-key slots go by.
    const Index r = db_.dissort(p, kSortMode);
    // A position without a record adds nothing, not even a line end, so the output has no blank
    // line while step() still counts it as done.
    if (!db_.hasRecord(r)) return {};
    const zuDb::Record& rd = db_.rec(r);
    const auto col = [&](int c) { return clean(rd.song[static_cast<std::size_t>(c)]); };
    // The cue-in and segue as minutes and seconds, the form the file holds (8 characters, more
    // from 100 minutes on): a time with hours cut to that length would read as about a minute.
    const auto time = [&](int c) { return zuDb::minutesTimeText(col(c), 8); };
    // Stays empty when there are no chapters or only the zero time. Otherwise the cycle flag and
    // the cue go ahead of the chapter text: on, 2 and "00:01:00.00" give "True,2,00:01:00.00".
    QString chaptersField;
    if (!rd.songChapters.isEmpty() && rd.songChapters != QLatin1String("00:00:00.00"))
        chaptersField = (rd.songChapterCycle ? QStringLiteral("True") : QStringLiteral("False")) +
                        u',' + QString::number(rd.songChapterCue) + u',' + rd.songChapters;
    // A record beyond the slots made by the constructor, such as one added since, has no key here
    // instead of reading past the end.
    const QString hotkey = static_cast<std::size_t>(r) < keyOf_.size()
                               ? keyOf_[static_cast<std::size_t>(r)]
                               : QString();
    // The numbers given to col and time are places in the record's song array and do not follow
    // the column order: the fourth column, the album, is song[9]. An empty value still takes its
    // place in the list, which keeps the columns after it aligned.
    const QStringList fields{col(1),
                             col(2),
                             col(3),
                             col(9),
                             col(6),
                             col(10),
                             col(4),
                             time(7),
                             time(5),
                             col(11),
                             col(13),
                             cleanPath(rd.mSongpath),
                             clean(db_.mixMemoryExportAll(r, 0)),
                             QString::number(rd.songFileID),
                             col(8),
                             col(14),
                             col(15),
                             clean(hotkey),
                             QString::number(rd.songfade),
                             clean(db_.notes(r, 0).replace(u'\r', QStringLiteral("¶"))),
                             col(16),
                             col(17),
                             col(18),
                             col(19),
                             col(29),
                             col(21),
                             col(22),
                             col(23),
                             col(24),
                             col(25),
                             col(26),
                             col(27),
                             col(28),
                             clean(rd.uniqueTrackID),
                             colourText(db_.labelColor(r, 0, false)),
                             db_.labelColorCustom(r, 0) ? QStringLiteral("Y") : QString(),
                             col(30),
                             dateTimeText(db_.restrictDaypartStart(r, 0)),
                             dateTimeText(db_.restrictDaypartStop(r, 0)),
                             rd.bitrate > 0 ? QString::number(rd.bitrate) : QString(),
                             clean(chaptersField)};
    return fields.join(u'\t').toUtf8() + '\n';
}
