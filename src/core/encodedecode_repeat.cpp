#include "core/encodedecode_repeat.h"

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/TickClock.h"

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
            if (form1.playOutputDevice().compare(form1.cueOutputDevice(), Qt::CaseInsensitive) != 0)
                return false;
            PreferencesService& zaRorur = Seam<PreferencesService>::get();
            return zaRorur.plistOutPopChanIndex() == zaRorur.cueOutPopChanIndex();
        },
        false);
}

}  // namespace encodedecode
