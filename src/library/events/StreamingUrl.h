#pragma once
// Whether an address names a live stream rather than a file or a feed to fetch: an event's
// pre-download applies only to the latter. Read from the address's form alone; nothing is
// opened. Letter case is ignored throughout.
#include <QString>

namespace events {

bool isStreamingUrl(const QString& text);

}  // namespace events
