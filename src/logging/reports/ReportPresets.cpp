/*
 * Builds the field list and options that belong to each preset text. kindOfPreset sorts the text
 * into a kind, and presetOptions calls that kind's builder. The builders list only the rows they
 * use and pass them to arrange, which completes them from the default list of resetColumnsToUse.
 * Field numbers tie it together: they are positions in the default list as well as the identity of
 * a field.
 */
#include "logging/reports/ReportPresets.h"

#include <algorithm>

#include "logging/logwindow/LogRow.h"

namespace reports {

namespace {

using namespace logwindow;

// One row of a preset: a log column, or custom field k (1-10) with its name.
struct PresetRow {
    int fieldNumber;
    QString width;
    QString name;  // custom fields only
};

// The name stays empty because arrange keeps the default heading for log columns.
PresetRow column(int c, const QString& width) { return {c, width, {}}; }
PresetRow custom(int k, const QString& name, const QString& width) {
    // k counts from 1, so with 19 log columns custom field 1 gets number 19 and custom field 10
    // gets 28.
    return {kLogColumns - 1 + k, width, name};
}

// Moves the preset's rows to the top in its order, ticked, and leaves the others unticked
// after them in field-number order with width "0".
QList<ReportField> arrange(const std::vector<PresetRow>& preset) {
    // The default list is in field-number order, which is what lets a field number index it below.
    QList<ReportField> all = resetColumnsToUse();
    QList<ReportField> ordered;
    for (const PresetRow& p : preset) {
        ReportField field = all[p.fieldNumber];
        field.width = p.width;
        field.ticked = true;
        // An empty name is taken over as well, so a custom field given none loses its "Custom k"
        // text.
        if (p.fieldNumber >= kLogColumns) field.name = p.name;
        ordered.append(field);
    }
    for (ReportField field : all) {
        const bool used = std::any_of(preset.begin(), preset.end(), [&](const PresetRow& p) {
            return p.fieldNumber == field.fieldNumber;
        });
        // Skipping used fields keeps the row count at that of the default list, provided the
        // preset names no field twice: the seven NPR playlist rows are followed by the other 22.
        if (used) continue;
        field.ticked = false;
        field.width = QStringLiteral("0");
        ordered.append(field);
    }
    return ordered;
}

void setFilters(ReportOptions& o) {
    o.filterEvents = true;
    o.filterCategories = true;
}

ReportOptions bmi() {
    ReportOptions o;
    // All widths here are fixed and add up to 279, so changing one moves the start of every field
    // after it. Custom fields 6 and 7 have blank names and hold 11 and 24 characters of room.
    // Names with a "?" are the ones the options window counts as unanswered.
    o.fields =
        arrange({custom(1, QStringLiteral("FMDT"), QStringLiteral("4")),
                 custom(2, QStringLiteral("Station Name?"), QStringLiteral("40")),
                 custom(3, QStringLiteral("AM/FM?"), QStringLiteral("2")),
                 custom(4, QStringLiteral("Format?"), QStringLiteral("25")),
                 custom(5, QStringLiteral("Report Period"), QStringLiteral("8")),
                 column(ColDate, QStringLiteral("8")), column(ColTime, QStringLiteral("8")),
                 column(ColPlays, QStringLiteral("9")), column(ColTitle, QStringLiteral("40")),
                 column(ColArtist, QStringLiteral("40")), column(ColComposer, QStringLiteral("40")),
                 column(ColLength, QStringLiteral("8")), custom(6, {}, QStringLiteral("11")),
                 column(ColRecordID, QStringLiteral("12")), custom(7, {}, QStringLiteral("24"))});
    o.useASCII = o.useCRLF = o.useUPPERCASE = true;
    o.useDateTimeFormat = true;
    o.dateTimeFormat = DateTimeFormat::Compact;
    o.useHHMMSS = true;
    setFilters(o);
    return o;
}

ReportOptions nprPlaylist() {
    const QString tab = QStringLiteral("(tab)");
    ReportOptions o;
    // Fixed widths and separators can be mixed in one list: date and time take 11 and 8
    // characters, the remaining fields use tabs.
    o.fields = arrange({column(ColDate, QStringLiteral("11")), column(ColTime, QStringLiteral("8")),
                        column(ColLength, tab), column(ColTitle, tab), column(ColArtist, tab),
                        column(ColAlbum, tab), column(ColPublisher, tab)});
    o.useDateTimeFormat = true;
    o.dateTimeFormat = DateTimeFormat::Sql;
    setFilters(o);
    return o;
}

ReportOptions nprSyndicated() {
    const QString tab = QStringLiteral("(tab)");
    ReportOptions o;
    // Title, episode and show date have to stay the first three rows, because the options window's
    // keepProgramNames puts the last program's values there by position.
    o.fields = arrange({custom(1, QStringLiteral("Program Title?"), tab),
                        custom(2, QStringLiteral("Episode ID?"), tab),
                        custom(3, QStringLiteral("Log or MM/DD/YYYY?"), tab), column(ColTime, tab),
                        column(ColLength, tab), column(ColArtist, tab), column(ColTitle, tab),
                        column(ColAlbum, tab), column(ColPublisher, tab)});
    o.useDateTimeFormat = true;
    o.dateTimeFormat = DateTimeFormat::UsDate;
    o.useRelativeStartTimes = true;
    setFilters(o);
    return o;
}

ReportOptions soundExchange() {
    const QString pipe = QStringLiteral("(pipe)");
    ReportOptions o;
    o.fields =
        arrange({custom(1, QStringLiteral("Service Name?"), pipe),
                 custom(2, QStringLiteral("Transmit Type? (A-L)"), pipe), column(ColArtist, pipe),
                 column(ColTitle, pipe), column(ColRecordID, pipe), column(ColAlbum, pipe),
                 column(ColPublisher, pipe), custom(3, QStringLiteral("Tuning Hours? (ATH)"), pipe),
                 custom(4, QStringLiteral("Channel-Program Name?"), pipe), column(ColPlays, pipe)});
    // Of the presets here, only this one turns aggregation on; the date/time options keep their
    // defaults.
    o.aggregateTracks = true;
    setFilters(o);
    return o;
}

}  // namespace

// kindOfPreset has to recognise these texts. One reworded past its tests would turn into a Custom
// report without any error.
QStringList presetNames() {
    return {QStringLiteral("Kelvara Default"),
            QStringLiteral("BMI Electronic Music Report"),
            QStringLiteral("NPR Digital Services - Playlist"),
            QStringLiteral("NPR Digital Services - Syndicated"),
            QStringLiteral("SoundExchange"),
            QStringLiteral("Custom")};
}

QList<ReportField> resetColumnsToUse() {
    QList<ReportField> fields;
    const QStringList headings = columnHeadings();
    // Needs a heading for each log column, in column order, since the column number is the index.
    for (int c = 0; c < kLogColumns; ++c)
        fields.append({headings[c], QStringLiteral("(tab)"), c, true});
    for (int k = 1; k <= kCustomFields; ++k)
        fields.append(
            {QStringLiteral("Custom %1").arg(k), QStringLiteral("0"), kLogColumns - 1 + k, false});
    return fields;
}

ReportOptions presetOptions(const QString& preset) {
    ReportOptions o;
    switch (kindOfPreset(preset)) {
        case ReportKind::Bmi:
            o = bmi();
            break;
        case ReportKind::NprPlaylist:
            o = nprPlaylist();
            break;
        case ReportKind::NprSyndicated:
            o = nprSyndicated();
            break;
        case ReportKind::SoundExchange:
            o = soundExchange();
            break;
        case ReportKind::Default:
        // Both start from the default list with all options off; a stored Custom layout isn't read
        // here.
        case ReportKind::Custom:
            o.fields = resetColumnsToUse();
            break;
    }
    // Set after the switch because the builders' results replace the whole of o, which would wipe
    // a preset text stored earlier.
    o.preset = preset;
    return o;
}

ReportKind kindOfPreset(const QString& preset) {
    const auto has = [&](const char* text) {
        return preset.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    // The first match wins, so the order counts. BMI and NPR are found anywhere in the text but
    // need the space after them: "BMI" alone is Custom. The default and SoundExchange must match
    // as a whole, so "My SoundExchange" is Custom too, as is an empty text.
    if (has("BMI ")) return ReportKind::Bmi;
    if (preset.compare(QLatin1String("Kelvara Default"), Qt::CaseInsensitive) == 0)
        return ReportKind::Default;
    if (has("NPR ")) return has("Synd") ? ReportKind::NprSyndicated : ReportKind::NprPlaylist;
    if (preset.compare(QLatin1String("SoundExchange"), Qt::CaseInsensitive) == 0)
        return ReportKind::SoundExchange;
    return ReportKind::Custom;
}

}  // namespace reports
