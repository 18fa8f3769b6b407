#include "core/encodedecode_quitreport.h"

#include <QDebug>

#include "core/UiServices.h"
#include "platform/Seam.h"

namespace encodedecode {

void reportFailureAtQuit(const QString& message) {
    qWarning().noquote() << message;
    Seam<ErrorReportService>::get().logLineWithTimeStamp(message);
}

}  // namespace encodedecode
