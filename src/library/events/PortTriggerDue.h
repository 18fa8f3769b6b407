#pragma once
// The "Port Trigger" condition of an event row: due when the row's text arrived on one of
// the break trigger inputs. The listener consumes what it matched, so one arrival makes the
// row due once, however often the pass asks.
#include <QString>
#include <optional>

namespace events {

// The awaited text of a Time cell that begins with "Port Trigger" (letter case ignored): the
// part after its first ":" up to a second ":", trimmed. None for any other cell.
std::optional<QString> portTriggerText(const QString& time);

// Whether the awaited text has arrived (false for an empty text).
bool portTriggerDue(const QString& awaited);

}  // namespace events
