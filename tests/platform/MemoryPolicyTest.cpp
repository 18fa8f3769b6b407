// The allocator's large-block limit stays put once a large block has been freed, so a track's
// buffers of a few hundred KiB keep coming from mappings of their own instead of the heap.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/system/MemoryPolicy.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVARA_TEST_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELVARA_TEST_OWN_ALLOCATOR 1
#endif

namespace {

std::size_t mappedBytes() { return ::mallinfo2().hblkhd; }

// Free space the heap already holds, in every arena: whatever ran earlier in this process may
// have left holes there, and the allocator rightly fills a hole before it maps anything.
std::size_t heapFreeBytes() { return ::mallinfo2().fordblks; }

// Written through a volatile pointer, so that the compiler cannot leave the block out.
void* touched(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    return block;
}

TEST(MemoryPolicy, ABlockNoHeapHoleCanHoldIsMappedEvenAfterAFreedLargerOne) {
#ifdef KELVARA_TEST_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps no glibc statistics";
#endif
    platform::keepLargeBlocksMapped();
    // A track's buffer of a few hundred KiB, or more when the heap already has a hole that big:
    // a block no hole can hold is mapped or grows the heap, and only the limit decides which.
    const std::size_t bufferBytes = std::max<std::size_t>(512 << 10, heapFreeBytes() + (64 << 10));
    // Left to itself the allocator would now raise its limit past the buffer's size.
    std::free(touched(8 * bufferBytes));
    const std::size_t before = mappedBytes();
    void* buffer = touched(bufferBytes);
    EXPECT_GE(mappedBytes(), before + bufferBytes);
    std::free(buffer);
    EXPECT_EQ(mappedBytes(), before);
}

}  // namespace
