/*
 * Builds the now-playing texts, colour and artwork record as plain values, without touching a
 * control. compose() first asks whether the queue stands at a break and then returns just the
 * notice in red; otherwise it reads the current record from the library and leaves the third line
 * to infoLine().
 */
#include "mainwindow/transitions/NowPlayingDisplay.h"

#include "core/TR.h"
#include "library/zuDbData.h"

namespace NowPlayingDisplay {
namespace {

// Appends an item after " | " unless the line is still empty.
void addItem(QString& info, const QString& item) {
    if (!info.isEmpty()) info += QStringLiteral(" | ");
    info += item;
}

// A record's label colour; 0 (black, also "no colour") gives the theme's foreground.
QColor recordColor(zuDbData& db, std::int64_t record, const QColor& foreground) {
    const QVariant value = db.labelColor(record, 0, false);
    QColor colour;
    // The library may answer with a QColor or with a number; fromRgb ignores the number's alpha
    // byte and gives an opaque colour.
    if (value.metaType() == QMetaType::fromType<QColor>()) {
        colour = value.value<QColor>();
    } else {
        const auto rgb = static_cast<zuDbData::Color>(value.toUInt());
        colour = QColor::fromRgb(static_cast<QRgb>(rgb));
    }
    // The mask drops alpha, so opaque black (0xFF000000) also counts as no colour.
    return colour.isValid() && (colour.rgb() & 0xFFFFFF) != 0 ? colour : foreground;
}

}  // namespace

// Cue position 0 is no break, since the track on air is then not a row. Above 0, break rows,
// marker rows and a position past the last row all count.
bool atBreak(const PlaylistQueue& queue) {
    return queue.cueOffset() > 0 && queue.CuedRecord(0) < 1;
}

QString breakNotice(const PlaylistQueue& queue) {
    if (queue.CuedRecord(0) != -1) return {};
    return queue.rowMeta(queue.cueOffset(), QStringLiteral("serialtrigger")).isEmpty()
               ? TR::TRBREAK_WaitingForSegue()
               : TR::TRBREAK_WaitingForSerialTrigger();
}

QString infoLine(const zuDbData& db, std::int64_t record, bool discreteoutput,
                 bool currentOnLeftOutput, const QString& albumShown) {
    QString info = albumShown.isEmpty() ? db.album(record, 0) : albumShown;
    const QString year = db.year(record, 0);
    // The year joins the album without a separator; with no album the leading space goes in the
    // final trim. A full line could read "Album (1999) | Top 5 | 120 bpm".
    if (!year.isEmpty()) info += QStringLiteral(" (") + year + QStringLiteral(")");
    const QString chart = db.highestChart(record, 0);
    if (!chart.isEmpty())
        addItem(info, TR::TRTop() + QLatin1Char(' ') + QString::number(chart.toDouble()));
    const QString bpm = db.bpm(record, 0);
    // Text that is not a number converts to 0, so it is left out.
    if (bpm.toDouble() > 0) addItem(info, bpm + QStringLiteral(" bpm"));
    const QString categories = db.categories(record, 0);
    if (!categories.isEmpty()) addItem(info, categories);
    if (db.playcount(record, 0).toDouble() > 0) addItem(info, db.playCountWithVerb(record, 0));
    if (discreteoutput) {
        info += QStringLiteral("  [") + TR::TROutput() +
                (currentOnLeftOutput ? QStringLiteral(" 1]") : QStringLiteral(" 2]"));
    }
    return info.trimmed();
}

Lines compose(const PlaylistQueue& queue, zuDbData& db, const Context& context) {
    Lines lines;
    if (atBreak(queue)) {
        lines.atBreak = true;
        lines.color = QColor(255, 0, 0);
        lines.artist = breakNotice(queue);
        // -1 asks for no artwork, unlike the unset value used while the mixer shows, which keeps
        // the picture.
        lines.albumArtRecord = -1;
        return lines;
    }
    const std::int64_t record = context.currentPlayingRecord;
    lines.color = recordColor(db, record, context.foreground);
    lines.title = db.title(record, 0).trimmed();
    lines.artist = db.artistFull(record, 0).trimmed();
    lines.info = infoLine(db, record, context.discreteoutput, context.currentOnLeftOutput,
                          context.albumShown);
    if (!context.mixerShown) lines.albumArtRecord = record;
    return lines;
}

}  // namespace NowPlayingDisplay
