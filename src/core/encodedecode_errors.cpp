// Temporary first step only; the full reporter replaces this file.
#include "core/encodedecode_errors.h"

#include <QDebug>

namespace encodedecode {

void ReportError(const QString& name, const std::exception* exception, bool) {
    qWarning().noquote() << name << (exception ? exception->what() : "");
}

}  // namespace encodedecode
