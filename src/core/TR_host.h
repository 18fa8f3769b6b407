#pragma once
// The localized texts of the player host: the two "Same as" rows of the hot keys output
// list and the microphone access notice.
#include <QString>

namespace TR {

QString TRSameAsCurrentSong();
QString TRSameAsNextSong();
QString TRMicrophoneAccess();

}  // namespace TR
