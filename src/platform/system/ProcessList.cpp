/*
 * Lists processes from the numbered folders of /proc, or from a replacement source when one is
 * set. The source is shared between threads under a mutex, and each call builds a new list. On the
 * /proc path only the process ID and the name are filled in.
 */
#include "platform/system/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace platform {
namespace {

std::mutex sourceMutex;
std::function<std::vector<ProcessInfo>()> source;

std::vector<ProcessInfo> readProc() {
    std::vector<ProcessInfo> list;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const long long pid = entry.toLongLong(&numeric);
        // /proc also holds folders that are no process, such as "sys" and "net".
        if (!numeric) continue;
        ProcessInfo info;
        info.pid = pid;
        const QString base = QStringLiteral("/proc/") + entry;
        // The executable's link is readable for our own processes only; the kernel's name
        // (at most 15 characters) serves for the others.
        const QString exe = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        if (!exe.isEmpty()) {
            info.bundleID = QFileInfo(exe).fileName();
        } else {
            QFile comm(base + QStringLiteral("/comm"));
            if (!comm.open(QIODevice::ReadOnly)) continue;  // gone meanwhile
            info.bundleID = QString::fromUtf8(comm.readAll()).trimmed();
        }
        list.push_back(std::move(info));
    }
    // The folder names come sorted as text, which puts "10" before "9"; this sorts them as
    // numbers.
    std::sort(list.begin(), list.end(),
              [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    return list;
}

}  // namespace

std::vector<ProcessInfo> runningProcesses() {
    std::function<std::vector<ProcessInfo>()> current;
    {
        std::lock_guard<std::mutex> lock(sourceMutex);
        // Copied so that the source runs without the lock and may itself call the setter.
        current = source;
    }
    return current ? current() : readProc();
}

void setProcessListSourceForTesting(std::function<std::vector<ProcessInfo>()> s) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    source = std::move(s);
}

}  // namespace platform
