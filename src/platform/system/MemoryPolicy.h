#pragma once
// How the process's heap treats large blocks.
//
// glibc's allocator maps a large block (128 KiB and up) on its own, but raises that limit each
// time such a block is freed, up to 32 MiB. A station plays for weeks and every track's load
// allocates and frees buffers of a few hundred KiB to a few MiB beside small blocks that live
// on; once the limit has risen those buffers come from the heap, and the holes they leave
// between long-lived small blocks are never given back: resident memory creeps up by megabytes
// a day while the memory in use stays flat. Holding the limit where it starts keeps each large
// buffer a mapping of its own, returned to the system whole when it is freed.

namespace platform {

// Holds the allocator's large-block limit at 128 KiB for the rest of the process. Call once,
// first thing at start-up.
void keepLargeBlocksMapped();

}  // namespace platform
