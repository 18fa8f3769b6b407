#include "core/encodedecode_repeat.h"

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/TickClock.h"
#include "platform/audio/OutputDeviceSource.h"

namespace encodedecode {
namespace {

std::int64_t lastTicks = 0;

}  // namespace

bool AutoRepeatDelayExpired(std::int64_t delay) {
    const std::int64_t now = platform::ticks();
    if (lastTicks + delay < now || now < lastTicks) {
        lastTicks = platform::ticks();
        return true;
    }
    return false;
}

bool BothDecksUsingSameOutputAndChannel() {
    return catchAll(
        "encodedecode.BothDecksUsingSameOutputAndChannel",
        [] {
            MainWindowService& form1 = Seam<MainWindowService>::get();
            PreferencesService& zaRorur = Seam<PreferencesService>::get();
            return sameOutput({form1.playOutputDevice(), zaRorur.plistOutPopChanIndex()},
                              {form1.cueOutputDevice(), zaRorur.cueOutPopChanIndex()});
        },
        false);
}

}  // namespace encodedecode
