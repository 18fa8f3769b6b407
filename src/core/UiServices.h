#pragma once
// The services that the utility module reaches upward for: windows, the library object
// and the panes of the main window. Each is a small interface that a higher area
// implements and installs through `Seam<Service>` (main.cpp at start-up, tests with
// doubles). The interfaces' own bodies are what a service that was never installed does:
// messages go to the debug log and questions get the answer that changes nothing, except
// the library, which fails as a missing library object does.
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class QWidget;

namespace encodedecode {

// The shared alert `bigtext`: modal, main thread only.
class AlertService {
  public:
    virtual ~AlertService();
    // One OK button; returns when dismissed.
    virtual void dialog(const QString& message);
    // The button set of the dialog type; empty captions mean the default texts.
    virtual std::int64_t dialog(const QString& message, int dialogType, const QString& caption1,
                                const QString& caption2, bool option);
    // The file name that the missing-file prompt's Find answer asks for.
    virtual void setMissingfile(const QString& name);
    // The file picked through Find in the last missing-file prompt (answer 5); empty
    // otherwise. The library object stores it as its findfile.
    virtual QFileInfo pickedFile() const;
    // The trash option of the remove-from-library question (type 3): set before the call from
    // the main window's flag, read back after it (the box's last state, whichever button).
    virtual void setTrashFile(bool trash);
    virtual bool trashFile() const;
};

// The error-report window `ErrorReport` and the report window `report1`.
class ErrorReportService {
  public:
    virtual ~ErrorReportService();
    // Shows the report modally; sets the line's value in ignoredErrors to 1 first.
    virtual void Dialog(const QString& line, const QString& stackText,
                        std::int64_t secondsSinceLaunch);
    // Appends a time-stamped line to the report window and shows it.
    virtual void logLineWithTimeStamp(const QString& text);
};

// The shared wait window `wait1` and the shell helper `OKDialogSheet`.
class DialogService {
  public:
    virtual ~DialogService();
    virtual void showme(bool withCancel);
    virtual void hideme();
    // Whether the wait window is up (an alert hides it while it asks, then shows it again).
    virtual bool waitShown();
    // The wait window's progress texts: the task ("Loading Library...") and the message under
    // it; during start-up both go to the splash window. Main thread only.
    virtual void updateProgressTask(const QString& task);
    virtual void updateProgress(const QString& message);
    // The message with one OK button, as a sheet on `window`.
    virtual void OKDialogSheet(QWidget* window, const QString& message);
    // A folder chooser (modal; window-modal on `parent` when one is given). Returns the
    // chosen folder's path, or the empty text on cancel.
    virtual QString selectFolder(QWidget* parent, const QString& actionButton, const QString& title,
                                 const QString& prompt, const QString& filter);
};

// The application object `App`.
class AppService {
  public:
    virtual ~AppService();
    // The launch time; a null date-time before the application object exists.
    virtual QDateTime launchTime() const;
};

// What the utility module reads and does on the library object `zuDbMod.zuData`.
// Methods fail with NilObjectException while there is no library object.
class LibraryService {
  public:
    virtual ~LibraryService();
    virtual QString displayTitleAndArtist(std::int64_t index, int sortMode, bool flag);
    virtual QString title(std::int64_t index, int sortMode);
    virtual QString filepath(std::int64_t index, int sortMode);
    virtual QString filepathDisplayed(std::int64_t index, int sortMode);
    virtual QString categories(std::int64_t index, int sortMode);
    virtual QString UniqueID(std::int64_t index, int sortMode);
    // The record's media file; an empty QFileInfo when none is found.
    virtual QFileInfo getSongFile(std::int64_t index, int sortMode, bool askUser);
    virtual void dbLoad();
    virtual std::int64_t resolvePlaylistRecord(const QString& line, const QString& path,
                                               const QString& uniqueID, bool flag1, bool flag2,
                                               bool flag3);
    virtual void updateCatLists();
};

// The player host `AVEngine`.
class PlayerHostService {
  public:
    virtual ~PlayerHostService();
    // Tick count, a tab and the engine's message; empty until the first failure.
    virtual QString lastOpenError();
};

// The main window `form1`, its play queue (`cPlaylist.list`) and the panes it holds.
class MainWindowService {
  public:
    virtual ~MainWindowService();
    virtual QString playOutputDevice();
    virtual QString cueOutputDevice();
    virtual void displaysongs(bool refresh);
    // Play queue rows are numbered from 1; a row's record number is > 0 for a library
    // record, 0 for none, -1 for a break row and -3 for a marker row.
    virtual int queueRowCount();
    virtual std::int64_t queueRowRecord(int row);
    virtual void setQueueRowRecord(int row, std::int64_t record);
    virtual void queueRemoveSelectedRows(bool byFilePath, bool redraw);
    // Play logging: drop today's and yesterday's log files, then open today's log.
    virtual void resetLogFiles();
    virtual void createLogFile();
    // The open playlists pane `loadlist1`.
    virtual void showKelvaraPlaylists(bool focus);
};

// The preferences window `zaRorur` and the windows reached from it.
class PreferencesService {
  public:
    virtual ~PreferencesService();
    virtual int plistOutPopChanIndex();
    virtual int cueOutPopChanIndex();
    virtual QString loggingExcludeCategories();
    // Sets the data-folder label and redraws it at once.
    virtual void setUserDataFolderPath(const QString& text);
    // Reads an events file (empty: the current one) into the events list.
    virtual void eventsLoad(const QString& file, bool flag);
    // The administration gate `Enterpass.isAdminModeElseShowLogin`.
    virtual bool isAdminModeElseShowLogin();
    // The network library sync group `network1.AutoDiscovery1`.
    virtual void SendMessageToGroup(int command, const QString& data);
    // Shows the window at a page by its title (empty: Playback); with toggle, asking for
    // Playback while it is shown hides it.
    virtual void showMe(const QString& page, bool toggle);
};

}  // namespace encodedecode
