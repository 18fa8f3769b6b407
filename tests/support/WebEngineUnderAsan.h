#pragma once
// Chromium inside Qt WebEngine frees one of its own objects with a mismatched size when a page
// goes away, which AddressSanitizer stops the process for; a test that makes a real web page
// runs in the other builds.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define KV_SKIP_WEB_ENGINE_UNDER_ASAN() \
    GTEST_SKIP() << "Qt WebEngine does not run under AddressSanitizer"
#else
#define KV_SKIP_WEB_ENGINE_UNDER_ASAN() (void)0
#endif
