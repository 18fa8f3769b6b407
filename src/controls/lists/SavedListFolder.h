#pragma once
// The saved lists of the data folder that the list save dialog and the list chooser show:
// playlists and playlist schedules (the "Playlists" folder), events lists (the "Events"
// folder, or the data folder's events lists when there is none) and play logs (the logs
// folder and its "Archived Logs"). Media files, hidden entries and the folder-icon file are
// left out, and ".evn" is not shown. Deleting removes the entries for good. Main thread.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace savedlists {

enum class Dialog { Save, Chooser };

struct Row {
    QString shown;  // the name as listed
    QDate created;  // the entry's creation date (the sort key of play logs)
    QString path;   // the entry itself
};

struct Listing {
    std::vector<Row> rows;
    QString error;  // the message to show when the kind's folder was not found
    // False when the data folder itself is not valid: then the window is not titled either.
    bool dataFolderValid = true;
    bool found() const { return error.isEmpty(); }
};

// The kind's rows, sorted: play logs newest first, everything else by name.
Listing displayFiles(const QString& kind, Dialog dialog);

// The window title of the kind in the dialog (empty for a kind the dialog does not list).
QString title(const QString& kind, Dialog dialog);
// The chooser's heading above its list.
QString heading(const QString& kind);

// "Are you sure you want to delete “name”?" for one entry, "... delete 3 files?" for more.
QString deleteQuestion(const QStringList& paths);
// Removes each entry that still exists (an empty folder too). What stays (a locked file, a
// read-only folder, a folder that still holds something): one line for each, naming the entry
// as the lists show it and saying why.
QStringList deleteEntries(const QStringList& paths);

// The file a save dialog accepts for a typed name: in "Events" for events lists, in
// "Playlists" for every other kind, "/" written as ":". Empty without a data folder.
QString saveTarget(const QString& kind, const QString& name);

}  // namespace savedlists
