#pragma once
// The running system's version numbers. On Linux these are the kernel release's first three
// numbers ("6.1.0-18-amd64" gives 6, 1, 0); a part that is missing or not a number is 0.
namespace platform {

struct VersionNumbers {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

VersionNumbers systemVersionNumbers();

// The numbers at the start of a release text.
VersionNumbers parseVersionNumbers(const char* release);

}  // namespace platform
