#pragma once
// The services that the utility module reaches upward for: windows, the library object
// and the panes of the main window. Each is a small interface that a higher area
// implements and installs through `Seam<Service>` (main.cpp at start-up, tests with
// doubles). Each interface's defaults class beside it is what a service that was never
// installed does: messages go to the debug log and questions get the answer that changes
// nothing, except the library, which fails as a missing library object does.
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
    virtual void dialog(const QString& message) = 0;
    // One OK button, shown without holding the caller, closing itself after a while if nobody
    // answers: a notice of the opening, which a station starting by itself must not wait for.
    virtual void noticeWithoutWaiting(const QString& message) = 0;
    // The trouble a notice tells is over, and its end was told: the notice goes, on screen or
    // waiting for the alert before it, and is not kept as unread.
    virtual void withdrawNotice(const QString& message) = 0;
    // The button set of the dialog type; empty captions mean the default texts.
    virtual std::int64_t dialog(const QString& message, int dialogType, const QString& caption1,
                                const QString& caption2, bool option) = 0;
    // The file name that the missing-file prompt's Find answer asks for.
    virtual void setMissingfile(const QString& name) = 0;
    // The file picked through Find in the last missing-file prompt (answer 5); empty
    // otherwise. The library object stores it as its findfile.
    virtual QFileInfo pickedFile() const = 0;
    // The trash option of the remove-from-library question (type 3): set before the call from
    // the main window's flag, read back after it (the box's last state, whichever button).
    virtual void setTrashFile(bool trash) = 0;
    virtual bool trashFile() const = 0;
    // Closes the question on screen (dialog type 0) with its refusing answer, as if nobody had
    // answered it: what it asked about has gone by meanwhile. Nothing when none is shown.
    virtual void withdrawQuestion() {}
};

// Without an alert window: messages go to the debug log and every question is refused (0).
class AlertServiceDefaults : public AlertService {
  public:
    void dialog(const QString& message) override;
    void noticeWithoutWaiting(const QString& message) override;
    void withdrawNotice(const QString&) override {}
    std::int64_t dialog(const QString& message, int dialogType, const QString& caption1,
                        const QString& caption2, bool option) override;
    void setMissingfile(const QString&) override {}
    QFileInfo pickedFile() const override { return {}; }
    void setTrashFile(bool) override {}
    bool trashFile() const override { return false; }
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::AlertService> {
    using type = encodedecode::AlertServiceDefaults;
};

namespace encodedecode {

// The error-report window `ErrorReport` and the report window `report1`.
class ErrorReportService {
  public:
    virtual ~ErrorReportService();
    // Shows the report modally; sets the line's value in ignoredErrors to 1 first.
    virtual void Dialog(const QString& line, const QString& stackText,
                        std::int64_t secondsSinceLaunch) = 0;
    // Appends a time-stamped line to the report window and shows it.
    virtual void logLineWithTimeStamp(const QString& text) = 0;
    // Appends a plain line (no time stamp) to the report window.
    virtual void logLine(const QString& text) = 0;
};

// Without the report windows: the lines go to the debug log.
class ErrorReportServiceDefaults : public ErrorReportService {
  public:
    void Dialog(const QString& line, const QString& stackText,
                std::int64_t secondsSinceLaunch) override;
    void logLineWithTimeStamp(const QString& text) override;
    void logLine(const QString& text) override;
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::ErrorReportService> {
    using type = encodedecode::ErrorReportServiceDefaults;
};

namespace encodedecode {

// The shared wait window `wait1` and the shell helper `OKDialogSheet`.
class DialogService {
  public:
    virtual ~DialogService();
    virtual void showme(bool withCancel) = 0;
    virtual void hideme() = 0;
    // Whether the wait window is up (an alert hides it while it asks, then shows it again).
    virtual bool waitShown() = 0;
    // The wait window's progress texts: the task ("Loading Library...") and the message under
    // it; during start-up both go to the splash window. Main thread only.
    virtual void updateProgressTask(const QString& task) = 0;
    virtual void updateProgress(const QString& message) = 0;
    // The message with one OK button, as a sheet on `window`.
    virtual void OKDialogSheet(QWidget* window, const QString& message) = 0;
    // The message with the caution icon, its OK button and, with `withCancel`, the platform's
    // Cancel button, as a sheet on `window`; true when OK was pressed.
    virtual bool cautionSheet(QWidget* window, const QString& message, bool withCancel) = 0;
    // A folder chooser (modal; window-modal on `parent` when one is given). Returns the
    // chosen folder's path, or the empty text on cancel.
    virtual QString selectFolder(QWidget* parent, const QString& actionButton, const QString& title,
                                 const QString& prompt, const QString& filter) = 0;
    // Shows (hide false) or hides a window with the program's fade; -1 is the default
    // duration. A window already in the asked state is left alone.
    virtual void fadeMe(QWidget* window, bool hide, double duration) = 0;
};

// Without the shared dialogs: nothing shows, the sheets' messages go to the debug log and the
// question and the folder chooser are cancelled.
class DialogServiceDefaults : public DialogService {
  public:
    void showme(bool) override {}
    void hideme() override {}
    bool waitShown() override { return false; }
    void updateProgressTask(const QString&) override {}
    void updateProgress(const QString&) override {}
    void OKDialogSheet(QWidget* window, const QString& message) override;
    // Nobody to answer: the message goes to the debug log and the answer is Cancel.
    bool cautionSheet(QWidget* window, const QString& message, bool withCancel) override;
    QString selectFolder(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return {};
    }
    // Shown or hidden at once.
    void fadeMe(QWidget* window, bool hide, double duration) override;
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::DialogService> {
    using type = encodedecode::DialogServiceDefaults;
};

namespace encodedecode {

// The application object `App`.
class AppService {
  public:
    virtual ~AppService();
    // The launch time; a null date-time before the application object exists.
    virtual QDateTime launchTime() const = 0;
};

// Before the application object: no launch time.
class AppServiceDefaults : public AppService {
  public:
    QDateTime launchTime() const override { return {}; }
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::AppService> {
    using type = encodedecode::AppServiceDefaults;
};

namespace encodedecode {

// What the utility module reads and does on the library object `zuDbMod.zuData`.
// Methods fail with NilObjectException while there is no library object.
class LibraryService {
  public:
    virtual ~LibraryService();
    virtual QString displayTitleAndArtist(std::int64_t index, int sortMode, bool flag) = 0;
    virtual QString title(std::int64_t index, int sortMode) = 0;
    virtual QString filepath(std::int64_t index, int sortMode) = 0;
    virtual QString filepathDisplayed(std::int64_t index, int sortMode) = 0;
    virtual QString categories(std::int64_t index, int sortMode) = 0;
    virtual QString UniqueID(std::int64_t index, int sortMode) = 0;
    // The record's media file; an empty QFileInfo when none is found.
    virtual QFileInfo getSongFile(std::int64_t index, int sortMode, bool askUser) = 0;
    virtual void dbLoad() = 0;
    virtual std::int64_t resolvePlaylistRecord(const QString& line, const QString& path,
                                               const QString& uniqueID, bool flag1, bool flag2,
                                               bool flag3) = 0;
    virtual void updateCatLists() = 0;
};

// Without a library object: every method fails with NilObjectException.
class LibraryServiceDefaults : public LibraryService {
  public:
    QString displayTitleAndArtist(std::int64_t index, int sortMode, bool flag) override;
    QString title(std::int64_t index, int sortMode) override;
    QString filepath(std::int64_t index, int sortMode) override;
    QString filepathDisplayed(std::int64_t index, int sortMode) override;
    QString categories(std::int64_t index, int sortMode) override;
    QString UniqueID(std::int64_t index, int sortMode) override;
    QFileInfo getSongFile(std::int64_t index, int sortMode, bool askUser) override;
    void dbLoad() override;
    std::int64_t resolvePlaylistRecord(const QString& line, const QString& path,
                                       const QString& uniqueID, bool flag1, bool flag2,
                                       bool flag3) override;
    void updateCatLists() override;
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::LibraryService> {
    using type = encodedecode::LibraryServiceDefaults;
};

namespace encodedecode {

// The player host `AVEngine`.
class PlayerHostService {
  public:
    virtual ~PlayerHostService();
    // Tick count, a tab and the engine's message; empty until the first failure.
    virtual QString lastOpenError() = 0;
};

// Without a player host: no failure to tell.
class PlayerHostServiceDefaults : public PlayerHostService {
  public:
    QString lastOpenError() override { return {}; }
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::PlayerHostService> {
    using type = encodedecode::PlayerHostServiceDefaults;
};

namespace encodedecode {

// The main window `form1`, its play queue (`cPlaylist.list`) and the panes it holds.
class MainWindowService {
  public:
    virtual ~MainWindowService();
    // The names of the devices the play and cue outputs are set to now (form1.outprogram and
    // outcue): what the players are routed by.
    virtual QString playOutputDevice() = 0;
    virtual QString cueOutputDevice() = 0;
    virtual void displaysongs(bool refresh) = 0;
    // Play queue rows are numbered from 1; a row's record number is > 0 for a library
    // record, 0 for none, -1 for a break row and -3 for a marker row.
    virtual int queueRowCount() = 0;
    virtual std::int64_t queueRowRecord(int row) = 0;
    virtual void setQueueRowRecord(int row, std::int64_t record) = 0;
    virtual void queueRemoveSelectedRows(bool byFilePath, bool redraw) = 0;
    // Play logging: drop today's and yesterday's log files, then open today's log.
    virtual void resetLogFiles() = 0;
    virtual void createLogFile() = 0;
    // The open playlists pane `loadlist1`.
    virtual void showKelvaraPlaylists(bool focus) = 0;
};

// Without a main window: no devices, an empty play queue, nothing to redraw or log.
class MainWindowServiceDefaults : public MainWindowService {
  public:
    QString playOutputDevice() override { return {}; }
    QString cueOutputDevice() override { return {}; }
    void displaysongs(bool) override {}
    int queueRowCount() override { return 0; }
    std::int64_t queueRowRecord(int) override { return 0; }
    void setQueueRowRecord(int, std::int64_t) override {}
    void queueRemoveSelectedRows(bool, bool) override {}
    void resetLogFiles() override {}
    void createLogFile() override {}
    void showKelvaraPlaylists(bool) override {}
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::MainWindowService> {
    using type = encodedecode::MainWindowServiceDefaults;
};

namespace encodedecode {

// The preferences window `zaRorur` and the windows reached from it.
class PreferencesService {
  public:
    virtual ~PreferencesService();
    virtual int plistOutPopChanIndex() = 0;
    virtual int cueOutPopChanIndex() = 0;
    virtual QString loggingExcludeCategories() = 0;
    // Sets the data-folder label and redraws it at once.
    virtual void setUserDataFolderPath(const QString& text) = 0;
    // Reads an events file (empty: the current one) into the events list.
    virtual void eventsLoad(const QString& file, bool flag) = 0;
    // The administration gate `Enterpass.isAdminModeElseShowLogin`.
    virtual bool isAdminModeElseShowLogin() = 0;
    // The network library sync group `network1.AutoDiscovery1`.
    virtual void SendMessageToGroup(int command, const QString& data) = 0;
    // Shows the window at a page by its title (empty: Playback); with toggle, asking for
    // Playback while it is shown hides it.
    virtual void showMe(const QString& page, bool toggle) = 0;
};

// Without the preferences window: the first channel pairs, no exclusions, a closed gate and
// nothing to show, load or send.
class PreferencesServiceDefaults : public PreferencesService {
  public:
    int plistOutPopChanIndex() override { return 0; }
    int cueOutPopChanIndex() override { return 0; }
    QString loggingExcludeCategories() override { return {}; }
    void setUserDataFolderPath(const QString&) override {}
    void eventsLoad(const QString&, bool) override {}
    bool isAdminModeElseShowLogin() override { return false; }
    void SendMessageToGroup(int, const QString&) override {}
    void showMe(const QString&, bool) override {}
};

}  // namespace encodedecode

template <>
struct SeamDefault<encodedecode::PreferencesService> {
    using type = encodedecode::PreferencesServiceDefaults;
};
