// The track information text of the tag tips: a few lines summing up what the library
// knows about one track, each ended by a carriage return.
#include <QDateTime>
#include <QLocale>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/MaintenanceServices.h"
#include "library/zuDb.h"

namespace {

const QString CR(QChar(13));

// A restriction bound as a date: a date value, or a text in the store's date forms.
std::optional<QDateTime> asDate(const QVariant& value) {
    // A value that already has a date type is judged by that type alone. An invalid one gives no
    // date and is not tried as text.
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime d = value.toDateTime();
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QDate) {
        const QDate d = value.toDate();
        // A date without a time stands for the first moment of that day in local time.
        return d.isValid() ? std::optional(d.startOfDay()) : std::nullopt;
    }
    const QString t = value.toString().trimmed();
    // The text has to match a whole form, so "2024-03-05 14:30" fails the first form and is read
    // by the second. Empty text or another notation matches none of them, and the caller then
    // leaves its line out.
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

QString moodName(const QString& mood) {
    // The value is compared as a number. 0 means no mood and gives an empty name, while a number
    // without a name here, such as 2.5, comes back as the stored text.
    const double value = zuDbData::leadingNumber(mood);
    if (value == 0) return {};
    if (value == 1) return TR::TR1_ballad_mellow_();
    if (value == 2) return TR::TR2_light_laidBack_();
    if (value == 3) return TR::TR3_medium_groove_();
    if (value == 4) return TR::TR4_uptempo_driving_();
    if (value == 5) return TR::TR5_heavy_intense_();
    return mood;
}

}  // namespace

QString zuDb::formatSongTag(Index record) {
    return catchAll("zuDb.formatSongTag", [&]() -> QString {
        // Record numbers start at 1, so 0, negative numbers and numbers past the count give an
        // empty text.
        if (record <= 0 || record > recordCount()) return {};
        const QLocale locale = QLocale::system();
        // The title line is added even when the title is empty; most lines below depend on their
        // value.
        QString text = title(record, 0) + CR;

        const QString artist = artistFull(record, 0);
        if (!artist.isEmpty()) text += artist + CR;
        const QString albumText = album(record, 0);
        if (!albumText.isEmpty()) text += albumText + CR;

        const QString yearText = year(record, 0);
        if (!yearText.isEmpty()) text += yearText + QStringLiteral("  ");
        // Year, time, ending and tempo share one line. With the texts "1984", "3:45", "F" and
        // "120" it reads "1984  3:45/F  120 bpm".
        text += displayTime(record, 0, true);
        const QString ending = endingType(record, 0);
        if (!ending.isEmpty()) text += u'/' + ending;
        const QString bpmText = bpm(record, 0);
        // A tempo whose leading number is 1 or less is left out.
        if (leadingNumber(bpmText) > 1)
            text += QStringLiteral("  ") + bpmText + QStringLiteral(" bpm");
        text += CR;

        const QString cats = categories(record, 0);
        if (!cats.isEmpty()) text += cats + CR;

        if (restrictDateEnabled(record, 0).toString() == u"True") {
            const auto start = asDate(restrictDateStart(record, 0));
            const auto stop = asDate(restrictDateStop(record, 0));
            // Both ends must be readable, otherwise the whole line is dropped rather than showing
            // half a range.
            if (start && stop)
                text += TR::TRDates() + QStringLiteral(": ") +
                        locale.toString(start->date(), QLocale::ShortFormat) +
                        QStringLiteral(" - ") +
                        locale.toString(stop->date(), QLocale::ShortFormat) + CR;
        }
        if (restrictDaypartEnabled(record, 0).toString() == u"True") {
            const auto start = asDate(restrictDaypartStart(record, 0));
            const auto stop = asDate(restrictDaypartStop(record, 0));
            // The bounds are full date values, but just their time of day is shown here.
            if (start && stop)
                text += TR::TRTime() + QStringLiteral(": ") +
                        locale.toString(start->time(), QLocale::ShortFormat) +
                        QStringLiteral(" - ") +
                        locale.toString(stop->time(), QLocale::ShortFormat) + CR;
        }

        auto item = [&](const QString& label, const QString& value) {
            if (!value.isEmpty()) text += label + QStringLiteral(": ") + value + CR;
        };
        item(TR::TRComposer(), composer(record, 0));
        item(TR::TRLyricist(), lyricist(record, 0));
        item(TR::TRID(), recordID(record, 0));

        const QString chart = highestChart(record, 0);
        const QString pop = popularity(record, 0);
        const QString mood = energyMood(record, 0);
        // One value other than zero is enough to bring up the line, and then the others show too
        // if they are not empty. Chart "0" with popularity "5" prints both.
        if (leadingNumber(chart) != 0 || leadingNumber(pop) != 0 || leadingNumber(mood) != 0) {
            if (!chart.isEmpty())
                text += TR::TRChart() + QStringLiteral(": ") + chart + QStringLiteral("  ");
            if (!pop.isEmpty())
                text += TR::TRPopularity() + QStringLiteral(": ") + pop + QStringLiteral("  ");
            if (!mood.isEmpty()) {
                const QString name = moodName(mood);
                // A mood of "0" is not empty text, but its name is, so it adds nothing to the
                // line.
                if (!name.isEmpty()) text += TR::TRMood() + QStringLiteral(": ") + name;
            }
            text += CR;
        }

        item(TR::TRNotes(), notesSingleLine(record, 0));

        // The count as stored (the reader turns an empty count into "0").
        if (!column(record, 0, 14).isEmpty()) {
            text += playCountWithVerb(record, 0);
            const QString last = lastPlay(record, 0);
            if (!last.isEmpty()) text += QStringLiteral(" as of ") + last;
            text += CR;
        }

        if (const auto notes = Seam<MaintenanceServices>::get().requestNotes(record))
            text += TR::TRRequests_col() + u' ' + *notes + CR;

        const QString rate = bitrate(record, 0, QFileInfo(), false, true);
        if (!rate.isEmpty()) text += rate + CR;
        return text;
    });
}
