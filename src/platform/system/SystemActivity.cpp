/*
 * Maps the reasons 1 to 4 onto slots 0 to 3 and begins or drops the activity kept there. Each slot
 * owns its activity through a unique_ptr, so resetting the slot is what ends it.
 */
#include "platform/system/SystemActivity.h"

namespace platform {
namespace {

bool isReason(int reason) {
    return reason >= SystemActivity::kPlayback && reason <= SystemActivity::kVideo;
}

}  // namespace

QString SystemActivity::reasonText(int reason) {
    switch (reason) {
        case kPlayback:
            return QStringLiteral("Playlist is playing");
        case kEvents:
            return QStringLiteral("Playlist Events are enabled");
        case kPlaythru:
            return QStringLiteral("Mic Play-thru is on");
        case kVideo:
            return QStringLiteral("Presenting a video");
        default:
            return {};
    }
}

bool SystemActivity::held(int reason) const {
    // The range test runs first, so kAll (0) never becomes an index; kVideo (4) reads slot 3, the
    // last.
    return isReason(reason) && slots_[static_cast<std::size_t>(reason - 1)] != nullptr;
}

void SystemActivity::update(int reason, bool begin) {
    if (reason == kAll) {
        for (auto& slot : slots_) slot.reset();
        return;
    }
    if (!isReason(reason)) return;
    auto& slot = slots_[static_cast<std::size_t>(reason - 1)];
    slot.reset();  // a second begin ends the first activity before the new one
    if (begin) slot = inhibitor_.begin(reasonText(reason), reason == kVideo);
}

}  // namespace platform
