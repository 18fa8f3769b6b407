// The library export file and the import from one. The export writes a header line of 41
// localized titles and one line per track in title order, fields separated by tabs, every
// line ended by a line feed. The import checks the whole file before it touches the library.
#include <QColor>
#include <QDateTime>
#include <QRegularExpression>

#include "core/TR.h"
#include "core/encodedecode_date.h"
#include "core/encodedecode_text.h"
#include "library/zuDb.h"

namespace {

constexpr int kFields = 41;
constexpr int kSortMode = 1;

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

// A field never holds the file's separators: tabs and line ends would shift columns.
QString clean(QString text) {
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', QStringLiteral("¶"));
    return text;
}

QString dateTimeText(const QVariant& value) {
    const QDateTime at = value.toDateTime();
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
}

// The colour as "&h00RRGGBB", the form the colour setter reads back as the same colour.
QString colourText(const QVariant& value) {
    std::uint32_t rgb = 0;
    if (value.canConvert<QColor>() && value.metaType().id() == QMetaType::QColor)
        rgb = value.value<QColor>().rgb() & 0xFFFFFF;
    else
        rgb = value.toUInt() & 0xFFFFFF;
    return QStringLiteral("&h00") +
           QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

// mm:ss.hh from the file's cue-in and segue times.
QString normalisedTime(QString text) {
    text = text.left(8);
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

}  // namespace

QByteArray zuDb::dbExportText(const QHash<QString, Index>& hotkeys) {
    std::vector<QString> keyOf(static_cast<std::size_t>(recordCount() + 1));
    for (auto it = hotkeys.constBegin(); it != hotkeys.constEnd(); ++it)
        if (it.value() >= 0 && it.value() <= recordCount())
            keyOf[static_cast<std::size_t>(it.value())] = it.key();
    QByteArray out = titles().toUtf8() + '\n';
    const Index tracks = trackCount();
    for (Index p = 1; p <= tracks; ++p) {
        const Index r = dissort(p, kSortMode);
        const Record& rd = rec(r);
        const auto col = [&](int c) { return clean(rd.song[static_cast<std::size_t>(c)]); };
        QString chaptersField;
        if (!rd.songChapters.isEmpty() && rd.songChapters != QLatin1String("00:00:00.00"))
            chaptersField =
                (rd.songChapterCycle ? QStringLiteral("True") : QStringLiteral("False")) + u',' +
                QString::number(rd.songChapterCue) + u',' + rd.songChapters;
        const QStringList fields{col(1),
                                 col(2),
                                 col(3),
                                 col(9),
                                 col(6),
                                 col(10),
                                 col(4),
                                 col(7).left(8),
                                 col(5).left(8),
                                 col(11),
                                 col(13),
                                 clean(rd.mSongpath),
                                 clean(mixMemoryExportAll(r, 0)),
                                 QString::number(rd.songFileID),
                                 col(8),
                                 col(14),
                                 col(15),
                                 clean(keyOf[static_cast<std::size_t>(r)]),
                                 QString::number(rd.songfade),
                                 clean(notes(r, 0).replace(u'\r', QStringLiteral("¶"))),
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
                                 colourText(labelColor(r, 0, false)),
                                 labelColorCustom(r, 0) ? QStringLiteral("Y") : QString(),
                                 col(30),
                                 dateTimeText(restrictDaypartStart(r, 0)),
                                 dateTimeText(restrictDaypartStop(r, 0)),
                                 rd.bitrate > 0 ? QString::number(rd.bitrate) : QString(),
                                 clean(chaptersField)};
        out += fields.join(u'\t').toUtf8() + '\n';
    }
    return out;
}

zuDb::ImportResult zuDb::dbImportText(const QByteArray& bytes, QHash<QString, Index>& hotkeys) {
    ImportResult result;
    QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < 4 && i < lines.size(); ++i)
        if (lines[i].startsWith("D**")) {
            result.message = TR::TRThatFileAppearsToBeANativeKelvaraDatabaseFile();
            return result;
        }
    // Every line the export writes ends with a line feed: a file without one after its
    // last line was cut off.
    if (bytes.isEmpty() || !bytes.endsWith('\n')) {
        result.message = QStringLiteral(
            "The file ends in the middle of a line: it was cut off "
            "and is not imported. The library is unchanged.");
        return result;
    }
    lines.removeLast();
    const QStringList header = fieldsOf(encodedecode::ZuGuessUTF8orMacRoman(lines.value(0)));
    if (header.size() < kFields - 1 || bytes.contains('\0')) {
        result.message = QStringLiteral(
            "That file is no library export: its first line does not "
            "name the export's columns. The library is unchanged.");
        return result;
    }
    // The rows, all read and checked before the library changes.
    std::vector<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        if (raw.endsWith('\r')) raw.chop(1);
        const QString line = encodedecode::ZuGuessUTF8orMacRoman(raw);
        if (line.size() <= 10) continue;
        QStringList fields = fieldsOf(line);
        if (fields.size() < kFields - 1 && fields.size() < header.size()) {
            result.message = QStringLiteral(
                                 "Line %1 of the file holds %2 of the export's %3 "
                                 "fields: the file is damaged and is not imported. "
                                 "The library is unchanged.")
                                 .arg(i + 1)
                                 .arg(fields.size())
                                 .arg(header.size());
            return result;
        }
        while (fields.size() < kFields) fields << QString();
        rows.push_back(fields);
    }

    {
        WriteLock lock(*this);
        totalTrackCount_ = 0;
        totalRecordCount_ = 0;
        uniqueTrackIDsDict_.clear();
        filePathsDict_.clear();
    }
    databaseEncodingNotKnown_ = true;
    loadingDatabase_ = true;
    hotkeys.clear();
    for (const QStringList& f : rows) {
        const Index r = newRecord();
        if (r <= 0) continue;
        {
            WriteLock lock(*this);
            Record& rd = rec(r);
            const auto set = [&](int c, const QString& v) {
                rd.song[static_cast<std::size_t>(c)] = v;
            };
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
            const QStringList chapters = f[40].split(u',');
            rd.songChapterCycle = chapters.value(0) == QLatin1String("True");
            rd.songChapterCue = static_cast<std::int64_t>(numberAtStart(chapters.value(1)));
            rd.songChapters = chapters.mid(2).join(u',');
        }
        UpdateSearchCache(r);
        if (!f[17].isEmpty()) hotkeys.insert(f[17], r);
        // The path as the file holds it: Linux names are their bytes, and a decomposed form
        // of "é" would name another file, or none.
        filepath(r, 0, f[11]);
        mixMemoryImportAll(r, 0, f[12]);
        notes(r, 0, f[19]);
        vocalist(r, 0, f[20]);
        endingType(r, 0, f[21]);
        restrictDateEnabled(r, 0, f[22]);
        restrictDateStart(r, 0, encodedecode::ZuParseBadSQLDateTime(f[23]));
        restrictDateStop(r, 0, encodedecode::ZuParseBadSQLDateTime(f[24]));
        relatedArtist(r, 0, f[25]);
        composer(r, 0, f[26]);
        lyricist(r, 0, f[27]);
        publisher(r, 0, f[28]);
        recordID(r, 0, f[29]);
        highestChart(r, 0, f[30]);
        popularity(r, 0, f[31]);
        energyMood(r, 0, f[32]);
        UniqueID(r, 0, f[33]);
        labelColor(r, 0, f[34]);
        if (!f[35].isEmpty()) labelColorCustom(r, 0, true);
        restrictDaypartEnabled(r, 0, f[36]);
        restrictDaypartStart(r, 0, encodedecode::ZuParseBadSQLDateTime(f[37]));
        restrictDaypartStop(r, 0, encodedecode::ZuParseBadSQLDateTime(f[38]));
        ++result.tracks;
    }
    if (trackCount() > 0) sortDatabase(-1);
    libraryChanged(true);
    loadingDatabase_ = false;
    result.ok = true;
    return result;
}
