#pragma once
// What a report is made of: the field list (which fields, in which order, fixed widths or
// delimiters), the options of the report options window.
#include <QList>
#include <QString>

namespace reports {

enum class ReportKind { Default, Bmi, NprPlaylist, NprSyndicated, SoundExchange, Custom };

// One row of the field list: the field number indexes the row's values (0-18 the log
// columns, 19 and up the custom fields, whose value is their name or an answer to it).
struct ReportField {
    QString name;
    QString width;  // a positive number (fixed width) or "(tab)", "(comma)", "(pipe)", "(x)"
    int fieldNumber = 0;
    bool ticked = false;
};

enum class DateTimeFormat { Sql = 0, Compact, UsDate };

struct ReportOptions {
    QString preset;
    QList<ReportField> fields;
    bool useASCII = false;
    bool useCRLF = false;
    bool useUPPERCASE = false;
    bool filterEvents = false;
    bool filterCategories = false;
    QString catFilter;  // category names joined by "/"
    bool useDateTimeFormat = false;
    DateTimeFormat dateTimeFormat = DateTimeFormat::Sql;
    bool useRelativeStartTimes = false;
    bool useHHMMSS = false;
    bool aggregateTracks = false;
};

// The kind a preset text stands for (letter case ignored).
ReportKind kindOfPreset(const QString& preset);

}  // namespace reports
