#pragma once
// Pointing the running program at another data folder, and showing a file in the file
// manager.
#include <QFileInfo>
#include <QString>

class QWidget;

namespace encodedecode {

// Behind the administration gate, asks for a folder until one is a data folder (or the user
// cancels), creates its missing "Library" (nested layout), "Logs" and "Playlists", stores it
// in setting 3048 and reloads the library, the play log, the play queue, the events, the
// category lists and the playlists pane from it, then tells the network peers. With a
// parent the dialogs are sheets on it. Main thread; modal.
void selectUserFolder(QWidget* parent);

// Shows the file selected in a file manager window. Failures are reported.
void Reveal(const QFileInfo& file);

// How a chosen folder serves as a data folder.
enum class DataFolderLayout { Rejected, Nested, Flat };
struct DataFolderChoice {
    DataFolderLayout layout = DataFolderLayout::Rejected;
    QString folder;  // the data folder to adopt (the chosen one or its parent)
};

// An empty folder is a new nested data folder; one with "Library" needs
// "Library/Kelvara Database"; otherwise "Kelvara Database" must lie in the folder, and a
// "Library" folder whose parent holds "Playlists" and "Logs" gives the parent.
DataFolderChoice classifyDataFolder(const QString& chosen);

// The data folder as the preferences window shows it: the first "/Volumes/" removed,
// spaces as no-break spaces, "&" doubled, "/" appended.
QString dataFolderLabel(const QString& posixPath);

}  // namespace encodedecode
