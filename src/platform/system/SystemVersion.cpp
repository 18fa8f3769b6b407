/*
 * Reads the kernel's release text through uname and takes up to three dot-separated numbers from
 * its start; a failed uname gives 0, 0, 0.
 */
#include "platform/system/SystemVersion.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace platform {

VersionNumbers parseVersionNumbers(const char* release) {
    int parts[3] = {0, 0, 0};
    const char* p = release;
    for (int i = 0; i < 3 && p && std::isdigit(static_cast<unsigned char>(*p)); ++i) {
        char* end = nullptr;
        parts[i] = static_cast<int>(std::strtol(p, &end, 10));
        // Anything but a dot ends the parse: "6.1-rc2" gives 6, 1, 0.
        p = (end && *end == '.') ? end + 1 : nullptr;
    }
    return {parts[0], parts[1], parts[2]};
}

VersionNumbers systemVersionNumbers() {
    utsname name{};
    if (uname(&name) != 0) return {};
    return parseVersionNumbers(name.release);
}

}  // namespace platform
