#include "platform/system/MemoryPolicy.h"

#include <malloc.h>

namespace platform {

namespace {
constexpr int kLargeBlockBytes = 128 * 1024;
}

void keepLargeBlocksMapped() {
    // Setting the limit explicitly also ends its automatic rise (and the trim limit's).
    ::mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace platform
