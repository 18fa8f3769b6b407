#pragma once
// The running processes, read from /proc. Linux processes have no creator code and no
// bundle; a process is known by its executable's file name, which stands in for the
// bundle identifier. Tests may replace the source.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

struct ProcessInfo {
    long long pid = 0;
    QString creator;     // four-character creator code; empty on Linux
    QString bundleID;    // the executable's file name (the kernel's name when unreadable)
    QString bundlePath;  // the bundle location; empty when the process has none
    // The bundle's information dictionary (keys such as "CFBundleVersion"); nullopt when
    // the bundle has none.
    std::optional<QVariantMap> bundleInfo;
};

// Every process visible to this user, in ascending process ID.
std::vector<ProcessInfo> runningProcesses();

// Replaces the source of runningProcesses (nullptr restores /proc). For tests.
void setProcessListSourceForTesting(std::function<std::vector<ProcessInfo>()> source);

}  // namespace platform
