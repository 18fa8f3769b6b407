#include "core/UiServices.h"

#include <QDebug>

#include "core/RuntimeException.h"

namespace encodedecode {

AlertService::~AlertService() = default;
ErrorReportService::~ErrorReportService() = default;
DialogService::~DialogService() = default;
AppService::~AppService() = default;
LibraryService::~LibraryService() = default;
PlayerHostService::~PlayerHostService() = default;
MainWindowService::~MainWindowService() = default;
PreferencesService::~PreferencesService() = default;

namespace {

// Stand-ins for services that were never installed: messages go to the debug log, questions
// get the answer that changes nothing.
class NoAlert final : public AlertService {
  public:
    void dialog(const QString& message) override { qWarning().noquote() << message; }
    std::int64_t dialog(const QString& message, int, const QString&, const QString&,
                        bool) override {
        qWarning().noquote() << message;
        return 0;
    }
    void setMissingfile(const QString&) override {}
    QFileInfo pickedFile() const override { return {}; }
};

class NoErrorReport final : public ErrorReportService {
  public:
    void Dialog(const QString& line, const QString&, std::int64_t) override {
        qWarning().noquote() << line;
    }
    void logLineWithTimeStamp(const QString& text) override { qWarning().noquote() << text; }
};

class NoDialogs final : public DialogService {
  public:
    void showme(bool) override {}
    void hideme() override {}
    void OKDialogSheet(QWidget*, const QString& message) override {
        qWarning().noquote() << message;
    }
    QString selectFolder(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return {};
    }
};

class NoApp final : public AppService {
  public:
    QDateTime launchTime() const override { return {}; }
};

[[noreturn]] void noLibrary() { throw NilObjectException(); }

class NoLibrary final : public LibraryService {
  public:
    QString displayTitleAndArtist(std::int64_t, int, bool) override { noLibrary(); }
    QString title(std::int64_t, int) override { noLibrary(); }
    QString filepath(std::int64_t, int) override { noLibrary(); }
    QString filepathDisplayed(std::int64_t, int) override { noLibrary(); }
    QString categories(std::int64_t, int) override { noLibrary(); }
    QString UniqueID(std::int64_t, int) override { noLibrary(); }
    QFileInfo getSongFile(std::int64_t, int, bool) override { noLibrary(); }
    void dbLoad() override { noLibrary(); }
    std::int64_t resolvePlaylistRecord(const QString&, const QString&, const QString&, bool, bool,
                                       bool) override {
        noLibrary();
    }
    void updateCatLists() override { noLibrary(); }
};

class NoPlayerHost final : public PlayerHostService {
  public:
    QString lastOpenError() override { return {}; }
};

class NoMainWindow final : public MainWindowService {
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

class NoPreferences final : public PreferencesService {
  public:
    int plistOutPopChanIndex() override { return 0; }
    int cueOutPopChanIndex() override { return 0; }
    QString loggingExcludeCategories() override { return {}; }
    void setUserDataFolderPath(const QString&) override {}
    void eventsLoad(const QString&, bool) override {}
    bool isAdminModeElseShowLogin() override { return false; }
    void SendMessageToGroup(int, const QString&) override {}
};

template <class Service, class StandIn>
Service& installedOr(Service* installed) {
    static StandIn standIn;
    return installed ? *installed : standIn;
}

}  // namespace

UiServices& uiServices() {
    static UiServices services;
    return services;
}

AlertService& alertService() { return installedOr<AlertService, NoAlert>(uiServices().alert); }
ErrorReportService& errorReportService() {
    return installedOr<ErrorReportService, NoErrorReport>(uiServices().errorReport);
}
DialogService& dialogService() {
    return installedOr<DialogService, NoDialogs>(uiServices().dialogs);
}
AppService& appService() { return installedOr<AppService, NoApp>(uiServices().app); }
LibraryService& libraryService() {
    return installedOr<LibraryService, NoLibrary>(uiServices().library);
}
PlayerHostService& playerHostService() {
    return installedOr<PlayerHostService, NoPlayerHost>(uiServices().playerHost);
}
MainWindowService& mainWindowService() {
    return installedOr<MainWindowService, NoMainWindow>(uiServices().mainWindow);
}
PreferencesService& preferencesService() {
    return installedOr<PreferencesService, NoPreferences>(uiServices().preferences);
}

}  // namespace encodedecode
