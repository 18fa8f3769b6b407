/*
 * Looks its texts up through Qt's translator at each call, with the context "TR" and the English
 * wording as the key; where no installed translation matches, the English comes back.
 */
#include "core/TR_host.h"

#include <QCoreApplication>

namespace TR {
namespace {

QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRSameAsCurrentSong() { return tr("Same as Current Song"); }
QString TRSameAsNextSong() { return tr("Same as Next Song (Preview)"); }
QString TRMicrophoneAccess() {
    return tr(
        "Kelvara must access your Microphone to use the Mic Play-Thru feature.\n\n"
        "To grant Microphone access, open System Preferences > Security & Privacy > "
        "Privacy tab > Microphone > and check Kelvara.");
}

}  // namespace TR
