#include "platform/system/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void lowerCurrentThreadPriority() {
    // On Linux a nice value set for a thread ID applies to that thread alone.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace platform
