#include "core/encodedecode_quitreport.h"

#include <QDebug>

#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"

namespace encodedecode {

void reportFailureAtQuit(const QString& message) {
    qWarning().noquote() << message;
    Seam<ErrorReportService>::get().logLineWithTimeStamp(message);
}

namespace {
bool quitUnderWay = false;
}  // namespace

QuitUnderWay::QuitUnderWay() : before_(quitUnderWay) { quitUnderWay = true; }
QuitUnderWay::~QuitUnderWay() { quitUnderWay = before_; }
bool QuitUnderWay::now() { return quitUnderWay; }

void tellOrReportAtQuit(const QString& message) {
    if (QuitUnderWay::now() || quitnow()) {
        reportFailureAtQuit(message);
        return;
    }
    Seam<AlertService>::get().dialog(message);
}

}  // namespace encodedecode
