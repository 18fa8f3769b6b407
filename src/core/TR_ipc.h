#pragma once
// Localized texts of the out-of-process player and its AV helper.
#include <QString>

namespace TR {

// The alert shown before the program quits because the AV helper program is missing.
QString TRKelvaraMustQuitBecauseItsAudioVideoHelperCouldNotBeFound();

}  // namespace TR
