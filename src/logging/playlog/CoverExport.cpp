#include "logging/playlog/CoverExport.h"

namespace Logging {

QString saveCover(std::int64_t, std::int64_t) { return {}; }

}  // namespace Logging
