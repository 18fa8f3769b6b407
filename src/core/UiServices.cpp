/*
 * Gives the services their behaviour for when nothing was installed. Messages are written with
 * qWarning and the call returns at once, so no caller waits for an answer nobody can give. The
 * library's methods throw instead of returning a made-up value. The interfaces' destructors are
 * defined here as well.
 */
#include "core/UiServices.h"

#include <QDebug>
#include <QWidget>

#include "core/RuntimeException.h"

namespace encodedecode {

namespace {

// Being [[noreturn]], it can be the whole body of a method that returns a value, with no dummy
// return after it.
[[noreturn]] void noLibrary() { throw NilObjectException(); }

}  // namespace

AlertService::~AlertService() = default;
// noquote() writes the text as it stands; without it QDebug would put quotes around a QString and
// escape its special characters.
void AlertServiceDefaults::dialog(const QString& message) { qWarning().noquote() << message; }
void AlertServiceDefaults::noticeWithoutWaiting(const QString& message) {
    qWarning().noquote() << message;
}
std::int64_t AlertServiceDefaults::dialog(const QString& message, int, const QString&,
                                          const QString&, bool) {
    qWarning().noquote() << message;
    return 0;
}

ErrorReportService::~ErrorReportService() = default;
// Just the line is logged; the stack text and the seconds since launch are dropped.
void ErrorReportServiceDefaults::Dialog(const QString& line, const QString&, std::int64_t) {
    qWarning().noquote() << line;
}
void ErrorReportServiceDefaults::logLineWithTimeStamp(const QString& text) {
    qWarning().noquote() << text;
}
void ErrorReportServiceDefaults::logLine(const QString& text) { qWarning().noquote() << text; }

DialogService::~DialogService() = default;
void DialogServiceDefaults::OKDialogSheet(QWidget*, const QString& message) {
    qWarning().noquote() << message;
}
bool DialogServiceDefaults::cautionSheet(QWidget*, const QString& message, bool) {
    qWarning().noquote() << message;
    return false;
}

// The duration is ignored, since nothing fades here. A null window is passed over.
void DialogServiceDefaults::fadeMe(QWidget* window, bool hide, double) {
    if (window) window->setVisible(!hide);
}

AppService::~AppService() = default;

LibraryService::~LibraryService() = default;
QString LibraryServiceDefaults::displayTitleAndArtist(std::int64_t, int, bool) { noLibrary(); }
QString LibraryServiceDefaults::title(std::int64_t, int) { noLibrary(); }
QString LibraryServiceDefaults::filepath(std::int64_t, int) { noLibrary(); }
QString LibraryServiceDefaults::filepathDisplayed(std::int64_t, int) { noLibrary(); }
QString LibraryServiceDefaults::categories(std::int64_t, int) { noLibrary(); }
QString LibraryServiceDefaults::UniqueID(std::int64_t, int) { noLibrary(); }
QFileInfo LibraryServiceDefaults::getSongFile(std::int64_t, int, bool) { noLibrary(); }
void LibraryServiceDefaults::dbLoad() { noLibrary(); }
// Throwing keeps the caller from taking a returned number for a record.
std::int64_t LibraryServiceDefaults::resolvePlaylistRecord(const QString&, const QString&,
                                                           const QString&, bool, bool, bool) {
    noLibrary();
}
void LibraryServiceDefaults::updateCatLists() { noLibrary(); }

PlayerHostService::~PlayerHostService() = default;

MainWindowService::~MainWindowService() = default;

PreferencesService::~PreferencesService() = default;

}  // namespace encodedecode
