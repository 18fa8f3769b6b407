#pragma once
// Finding the user data folder at start-up and making its tree: the stored location
// (setting 3048), the default in the user's Documents or Music folder, the dialog for a new
// folder, the write test, then the "Library", "Logs", "Playlists", "Events" and "Downloads"
// folders. Each step is one section of the start-up preparation; a step that ends the
// program sets encodedecode::quitnow; the opening then ends and asks the application to quit.
// Folders are made rwxr-xr-x.
#include <QString>
#include <functional>

class StartupPrompts;

// The user's own folders, as the desktop names them (XDG Music and Documents).
struct UserFolders {
    QString music;      // empty when there is none
    QString documents;  // empty when there is none
    static UserFolders fromDesktop();
};

class DataFolderSetup {
  public:
    DataFolderSetup(StartupPrompts& prompts, UserFolders folders);

    // Tells whether the current user may create entries in a folder (a test double can
    // refuse what root may always do).
    void setWritableTestForTesting(std::function<bool(const QString&)> writable);

    void storedLocation();        // section 23
    void musicFolder();           // section 24
    void defaultLocation();       // section 18, with the final check
    void writeTest();             // section 25
    void createDataFolder();      // section 26
    void libraryLogsPlaylists();  // section 19
    void eventsFolder();          // section 20
    void downloadsLocation();     // section 21
    void downloadsFolder();       // section 27

    QString dataFolder() const { return dataFolder_; }
    bool created() const { return created_; }

    // The sub-folder of "Logs" that setting 3228 names, or empty when the name is unset,
    // exactly "Logs for ", or would leave "Logs" ("/", "..", or a leading ".").
    static QString logsSubfolderName(const QString& setting);
    // Whether a top-level entry of the data folder is an events file to gather.
    static bool isLooseEventsFile(const QString& path);

    // How long the start waits for a server volume it asked to have mounted, and for the
    // data folder to show on it: as long as the mount service itself is given to answer
    // (a slow machine or server takes seconds for each).
    static constexpr int kMountWaitMs = 10000;
    // The exit status of a start that ended for want of a data folder.
    static constexpr int kExitNoDataFolder = 6;
    // True once a step found no data folder to work in: the program ends.
    bool endsTheProgram() const { return ends_; }

  private:
    void quit();
    void createWithDialogs();
    bool exists() const;
    // The stored location's volume is not mounted: the mount service is asked and the
    // volume waited for. True when it is there. A refused mount is told (the default location
    // serves this run); a wait that ends without the volume is not.
    bool mountStoredVolume(const QString& stored);
    // Waits for the volume, and for the stored folder on it: a share through the desktop's
    // mount service is listed some time before the folders on it can be reached.
    bool waitForVolume(const QString& stored) const;
    void tellTheDefaultServes(const QString& explanation);

    StartupPrompts& prompts_;
    UserFolders folders_;
    std::function<bool(const QString&)> writable_;
    QString dataFolder_;  // empty: none known
    bool created_ = false;
    bool ends_ = false;
};
