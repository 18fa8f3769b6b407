// The allocator's large-block limit stays put once a large block has been freed, so a track's
// buffers of a few hundred KiB keep coming from mappings of their own instead of the heap.
#include <gtest/gtest.h>
#include <malloc.h>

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

// Written through a volatile pointer, so that the compiler cannot leave the block out.
void* touched(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    return block;
}

TEST(MemoryPolicy, ABlockOfAFewHundredKiBIsMappedEvenAfterAFreedLargerOne) {
#ifdef KELVARA_TEST_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps no glibc statistics";
#endif
    platform::keepLargeBlocksMapped();
    // Left to itself the allocator would now raise its limit to 4 MiB.
    std::free(touched(4 << 20));
    const std::size_t before = mappedBytes();
    void* buffer = touched(512 << 10);
    EXPECT_GE(mappedBytes(), before + (512 << 10));
    std::free(buffer);
    EXPECT_EQ(mappedBytes(), before);
}

}  // namespace
