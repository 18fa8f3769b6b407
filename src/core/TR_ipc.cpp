/*
 * Translates one quit message at each call, keyed by the context "TR" and its full English
 * wording.
 */
#include "core/TR_ipc.h"

#include <QCoreApplication>

namespace TR {

QString TRKelvaraMustQuitBecauseItsAudioVideoHelperCouldNotBeFound() {
    return QCoreApplication::translate(
        "TR",
        "Kelvara must quit because its Audio-Video Helper could not be found. Please report "
        "this to Brunhold Media.");
}

}  // namespace TR
