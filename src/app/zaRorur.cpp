#include "app/zaRorur.h"

#include "core/SettingsIds.h"
#include "core/encodedecode_quitreport.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "logging/playlog/PlayLog.h"
#include "platform/Seam.h"
#include "playback/AVEngineServices.h"

// The player host's view of the outputs holds the Devices page's selections.
int zaRorur::plistOutPopChanIndex() {
    return int(Seam<AVEngineServices>::get().plistOutPopChanIndex());
}
int zaRorur::cueOutPopChanIndex() {
    return int(Seam<AVEngineServices>::get().cueOutPopChanIndex());
}

QString zaRorur::loggingExcludeCategories() {
    return encodedecode::resRead(SettingsIds::LoggingExcludedCategories);
}

// Events list reports.
void EventsListReports::reportLine(const QString& text) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(text);
}

void EventsListReports::playLogLine(const QString& text) { Logging::writeLine(text); }

void EventsListReports::showSaveError(const QString& text) {
    // The list is saved once more as the program ends, when nobody need be there to answer.
    if (encodedecode::quitnow()) {
        encodedecode::reportFailureAtQuit(text);
        return;
    }
    Seam<encodedecode::AlertService>::get().dialog(text);
}

bool EventsListReports::startingUp() { return encodedecode::startingup(); }

bool EventsListReports::quitting() { return encodedecode::quitnow(); }
