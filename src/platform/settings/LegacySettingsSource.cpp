/*
 * Anchors the interface by defining its virtual destructor out of line.
 */
#include "platform/settings/LegacySettingsSource.h"

namespace platform {

LegacySettingsSource::~LegacySettingsSource() = default;

}  // namespace platform
