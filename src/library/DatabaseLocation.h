#pragma once
// Where the library database really lives. Usually "Kelvara Database" in the library folder;
// when that name is a link (a library kept on another disk), the file it points to, whose
// folder then takes the save's "_temp" and "Kelvara Backup" too, so that the link stays and
// the library is never split between the two places. A link to anything but a library
// database (or to nothing: a disk not connected) is refused, with the reason.
#include <QByteArray>
#include <QString>

namespace libraryfile {

struct DatabaseLocation {
    QString folder;   // the folder the database, "_temp" and "Kelvara Backup" are in
    QByteArray name;  // the database's file name there
    bool linked = false;
    QString refusal;  // why the database may not be read or written; empty when it may

    QString path() const;
};

DatabaseLocation locateDatabase(const QString& libraryFolder);

// Removes what a save cut short leaves: "_temp" and "Kelvara Backup.new" beside the
// database (only regular files of our own holding a library or nothing), and the temporary
// files of companion writes in the library folder. Links and other files stay.
void removeLeftoverSaveFiles(const DatabaseLocation& where, const QString& libraryFolder);

}  // namespace libraryfile
