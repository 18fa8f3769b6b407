/*
 * Rethrows the exception in flight to learn its type, so reportCurrent must run inside a catch
 * handler: with none active, `throw;` ends the program.
 */
#include "core/CatchAll.h"

#include <QString>

#include "core/encodedecode_errors.h"

namespace catchall {

void reportCurrent(const char* name) {
    try {
        throw;
    } catch (const std::exception& e) {
        encodedecode::ReportError(QString::fromUtf8(name), &e, false);
    } catch (...) {
        encodedecode::ReportError(QString::fromUtf8(name) + QStringLiteral(": unknown exception"),
                                  nullptr, false);
    }
}

}  // namespace catchall
