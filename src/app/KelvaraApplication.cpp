/*
 * Wraps Qt's event delivery so that exceptions are stopped before they unwind through the event
 * loop. EndException asks the loop to quit, while other exceptions are reported and the loop
 * carries on.
 */
#include "app/KelvaraApplication.h"

#include "core/RuntimeException.h"
#include "core/encodedecode_errors.h"
#include "platform/system/MemoryPolicy.h"

KelvaraApplication::KelvaraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Before the library and the decks allocate: a long run's heap must not creep.
    platform::keepLargeBlocksMapped();
}

bool KelvaraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EndException&) {
        quit();
    } catch (const std::exception& e) {
        // The report itself may throw, and a second exception must not leave the handler either,
        // so it is swallowed here.
        try {
            encodedecode::ReportError(QStringLiteral("App.UnhandledException"), &e, false);
        } catch (...) {
        }
    } catch (...) {
        encodedecode::ReportError(QStringLiteral("App.UnhandledException"), nullptr, false);
    }
    return true;
}
