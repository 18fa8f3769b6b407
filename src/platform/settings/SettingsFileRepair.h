#pragma once
// The check of the settings file before it is read. QSettings reads whatever an INI file
// holds without a word: a damaged section line moves every later setting out of reach, a
// NUL byte becomes part of a key or a value that is then written back, and the settings the
// program looks for read as absent, so it starts on its defaults. Here every line is looked
// at first; when some are damaged, the file as it was is kept beside it under a dated name
// and the file is written again with only the lines that read, so the program goes on with
// every setting it could read and knows which it lost.
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {

struct SettingsFileRepair {
    int lines = 0;               // lines the file held
    QList<int> unreadableLines;  // counted from 1
    int settingsKept = 0;        // "key=value" lines that read
    QString keptCopy;            // the file name of the damaged file's copy; empty: none made
    QString error;               // why the copy or the rewrite failed; empty when they did not
    bool damaged() const { return !unreadableLines.isEmpty(); }
};

// A line damaged: holding bytes that are no UTF-8 text or a control character, or neither
// blank, a comment, a section line nor "key=value". The last line is read to the file's end,
// with or without a line end after it. Nothing is changed when every line reads or there is no
// file.
SettingsFileRepair repairSettingsFile(const QString& path, const QDateTime& now);

}  // namespace platform
