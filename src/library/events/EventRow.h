#pragma once
// One row of the events list: the trigger (Time cell) with its enabled box, the action
// (Event cell), the flag (Options cell, glyph followed by its word), the three hidden
// columns and the row tag, the due test's memory of the last occasion it reported.
#include <QString>

namespace events {

struct EventRow {
    bool enabled = true;
    QString time;
    QString event;
    QString options;
    QString spare3;       // hidden; read from a file, never written back
    QString predownload;  // hidden; "HH:MM" of the URL pre-download, or empty
    QString spare5;       // hidden; kept as it came
    QString tag;          // memory of the due test, never stored
};

}  // namespace events
