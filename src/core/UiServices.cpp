#include "core/UiServices.h"

#include <QDebug>

#include "core/RuntimeException.h"

namespace encodedecode {

namespace {

[[noreturn]] void noLibrary() { throw NilObjectException(); }

}  // namespace

AlertService::~AlertService() = default;
void AlertService::dialog(const QString& message) { qWarning().noquote() << message; }
std::int64_t AlertService::dialog(const QString& message, int, const QString&, const QString&,
                                  bool) {
    qWarning().noquote() << message;
    return 0;
}
void AlertService::setMissingfile(const QString&) {}
QFileInfo AlertService::pickedFile() const { return {}; }
void AlertService::setTrashFile(bool) {}
bool AlertService::trashFile() const { return false; }

ErrorReportService::~ErrorReportService() = default;
void ErrorReportService::Dialog(const QString& line, const QString&, std::int64_t) {
    qWarning().noquote() << line;
}
void ErrorReportService::logLineWithTimeStamp(const QString& text) { qWarning().noquote() << text; }

DialogService::~DialogService() = default;
void DialogService::showme(bool) {}
void DialogService::hideme() {}
bool DialogService::waitShown() { return false; }
void DialogService::updateProgressTask(const QString&) {}
void DialogService::updateProgress(const QString&) {}
void DialogService::OKDialogSheet(QWidget*, const QString& message) {
    qWarning().noquote() << message;
}
QString DialogService::selectFolder(QWidget*, const QString&, const QString&, const QString&,
                                    const QString&) {
    return {};
}

AppService::~AppService() = default;
QDateTime AppService::launchTime() const { return {}; }

LibraryService::~LibraryService() = default;
QString LibraryService::displayTitleAndArtist(std::int64_t, int, bool) { noLibrary(); }
QString LibraryService::title(std::int64_t, int) { noLibrary(); }
QString LibraryService::filepath(std::int64_t, int) { noLibrary(); }
QString LibraryService::filepathDisplayed(std::int64_t, int) { noLibrary(); }
QString LibraryService::categories(std::int64_t, int) { noLibrary(); }
QString LibraryService::UniqueID(std::int64_t, int) { noLibrary(); }
QFileInfo LibraryService::getSongFile(std::int64_t, int, bool) { noLibrary(); }
void LibraryService::dbLoad() { noLibrary(); }
std::int64_t LibraryService::resolvePlaylistRecord(const QString&, const QString&, const QString&,
                                                   bool, bool, bool) {
    noLibrary();
}
void LibraryService::updateCatLists() { noLibrary(); }

PlayerHostService::~PlayerHostService() = default;
QString PlayerHostService::lastOpenError() { return {}; }

MainWindowService::~MainWindowService() = default;
QString MainWindowService::playOutputDevice() { return {}; }
QString MainWindowService::cueOutputDevice() { return {}; }
void MainWindowService::displaysongs(bool) {}
int MainWindowService::queueRowCount() { return 0; }
std::int64_t MainWindowService::queueRowRecord(int) { return 0; }
void MainWindowService::setQueueRowRecord(int, std::int64_t) {}
void MainWindowService::queueRemoveSelectedRows(bool, bool) {}
void MainWindowService::resetLogFiles() {}
void MainWindowService::createLogFile() {}
void MainWindowService::showKelvaraPlaylists(bool) {}

PreferencesService::~PreferencesService() = default;
int PreferencesService::plistOutPopChanIndex() { return 0; }
int PreferencesService::cueOutPopChanIndex() { return 0; }
QString PreferencesService::loggingExcludeCategories() { return {}; }
void PreferencesService::setUserDataFolderPath(const QString&) {}
void PreferencesService::eventsLoad(const QString&, bool) {}
bool PreferencesService::isAdminModeElseShowLogin() { return false; }
void PreferencesService::SendMessageToGroup(int, const QString&) {}
void PreferencesService::showMe(const QString&, bool) {}

}  // namespace encodedecode
