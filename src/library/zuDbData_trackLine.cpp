// The track line of playlist, schedule and backup files.
#include <QLocale>
#include <QStringEncoder>

#include "core/PlainText.h"
#include "core/WallClock1904.h"
#include "library/zuDbData.h"

namespace {

const char* const kHeader[25] = {"Name",
                                 "Artist",
                                 "Composer",
                                 "Album",
                                 "Genre",
                                 "Size",
                                 "Time",
                                 "Disc Number",
                                 "Disc Count",
                                 "Track Number",
                                 "Track Count",
                                 "Year",
                                 "Date Modified",
                                 "Date Added",
                                 "Bit Rate",
                                 "Sample Rate",
                                 "Volume Adjustment",
                                 "Kind",
                                 "Equalizer",
                                 "Comments",
                                 "Plays",
                                 "Last Played",
                                 "My Rating",
                                 "Location",
                                 "UniqueID"};

constexpr int kPopularity = 27;

// The shortest decimal form, never with an exponent: 205.5, 60, 0.00001.
QString plainNumber(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

constexpr int kLocationColumn = 23;

}  // namespace

QByteArray zuDbData::playlistFormatOutputWithEncoding(
    std::optional<QStringConverter::Encoding> encoding, Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return {};
    auto enc = encoding.value_or(QStringConverter::Utf8);
    const bool utf16 = enc == QStringConverter::Utf16 || enc == QStringConverter::Utf16LE ||
                       enc == QStringConverter::Utf16BE;
    if (utf16) enc = QStringConverter::Utf16LE;  // playlist files are little-endian UTF-16
    QStringEncoder encoder(enc);                 // writes no byte-order mark of its own
    QStringList columns;
    columns.reserve(25);
    if (index == 0) {
        for (const char* name : kHeader) columns << QString::fromLatin1(name);
        QByteArray out = encoder.encode(columns.join(u'\t'));
        if (utf16) out.prepend("\xFF\xFE", 2);
        return out;
    }
    const Record& r = rec(index);
    const QDateTime added = wallclock1904::madeAt(r.uniqueTrackID);
    const QLocale locale = QLocale::system();
    const QString dateAdded = locale.toString(added.date(), QLocale::ShortFormat) + u' ' +
                              locale.toString(added.time(), QLocale::ShortFormat);
    const double rating = leadingNumber(r.song[kPopularity]) * 20;
    columns << title(index, 0) << artistFull(index, 0) << composer(index, 0) << album(index, 0)
            << categories(index, 0) << QString() << plainNumber(lengthSeconds(index, 0))
            << QString() << QString() << QString() << QString() << year(index, 0) << QString()
            << dateAdded << QString() << QString() << QString() << QString() << QString()
            << QString() << playcount(index, 0) << lastPlay(index, 0) << plainNumber(rating)
            << filepath(index, 0) << UniqueID(index, 0);
    // A TAB inside a value would shift every later column, and a line break would split the
    // row: each value goes on one line of plain text, the location with all but those kept,
    // so that it still leads to its file.
    for (qsizetype c = 0; c < columns.size(); ++c)
        columns[c] = c == kLocationColumn ? plaintext::pathOnOneLine(columns[c])
                                          : plaintext::oneLine(columns[c]);
    return encoder.encode(columns.join(u'\t'));
}
