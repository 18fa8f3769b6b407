#pragma once
// Scheduling priority of the calling thread.
namespace platform {

// Gives the calling thread the lowest ordinary priority (nice 19), so that background
// work yields the processor to everything else. Failure leaves the priority as it was.
void lowerCurrentThreadPriority();

}  // namespace platform
