#include "app/KelvaraApplication.h"

#include "core/RuntimeException.h"
#include "core/encodedecode_errors.h"

KelvaraApplication::KelvaraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KelvaraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EndException&) {
        quit();
    } catch (const std::exception& e) {
        try {
            encodedecode::ReportError(QStringLiteral("App.UnhandledException"), &e, false);
        } catch (...) {
        }
    } catch (...) {
        encodedecode::ReportError(QStringLiteral("App.UnhandledException"), nullptr, false);
    }
    return true;
}
