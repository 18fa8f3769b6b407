/*
 * Cuts the awaited text out of a Time cell, then asks the trigger buffer for it.
 */
#include "library/events/PortTriggerDue.h"

#include "platform/triggers/PortTriggerCheck.h"

namespace events {

std::optional<QString> portTriggerText(const QString& time) {
    if (!time.startsWith(QLatin1String("Port Trigger"), Qt::CaseInsensitive)) return std::nullopt;
    // A cell without a colon gives an empty text, which is never due.
    return time.section(QLatin1Char(':'), 1, 1).trimmed();
}

bool portTriggerDue(const QString& awaited) {
    return !awaited.isEmpty() && Seam<triggers::PortTriggerCheck>::get().checkBuffer(awaited);
}

}  // namespace events
