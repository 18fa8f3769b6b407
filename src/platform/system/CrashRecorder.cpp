#include "platform/system/CrashRecorder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/files/FolderMaking.h"
#include "platform/files/StateFolder.h"

namespace platform {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handler reads: prepared before any signal can come, never changed while it is
// installed.
int reportFd = -1;
char header[1024];
std::size_t headerLength = 0;
std::atomic_flag writing = ATOMIC_FLAG_INIT;
// The handler's own stack, so that a stack overflow can still be told (main thread).
alignas(16) char handlerStack[64 * 1024];
char copyBuffer[4096];

void writeAll(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(reportFd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void writeText(const char* text) { writeAll(text, std::strlen(text)); }

// Numbers formatted by hand: no library call formats safely inside a signal handler.
void writeNumber(unsigned long long value, unsigned base, const char* prefix) {
    char digits[32];
    int n = 0;
    do {
        const unsigned d = static_cast<unsigned>(value % base);
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
        value /= base;
    } while (value != 0 && n < 32);
    writeText(prefix);
    while (n > 0) writeAll(&digits[--n], 1);
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

unsigned long long programCounter(void* context) {
    const auto* uc = static_cast<const ucontext_t*>(context);
    if (!uc) return 0;
#if defined(__x86_64__)
    return static_cast<unsigned long long>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<unsigned long long>(uc->uc_mcontext.pc);
#else
    return 0;
#endif
}

void copyMemoryMap() {
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) return;
    ssize_t n = 0;
    while ((n = ::read(maps, copyBuffer, sizeof copyBuffer)) > 0)
        writeAll(copyBuffer, static_cast<std::size_t>(n));
    ::close(maps);
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (!writing.test_and_set() && reportFd >= 0) {
        writeAll(header, headerLength);
        writeText("Crashed:         ");
        writeText(signalName(signal));
        writeNumber(static_cast<unsigned>(signal), 10, " (");
        writeText(")\nFault address:   ");
        writeNumber(reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr), 16, "0x");
        writeNumber(programCounter(context), 16, "\nProgram counter: 0x");
        writeNumber(static_cast<unsigned long long>(::syscall(SYS_gettid)), 10,
                    "\nThread:          ");
        writeText("\n\nMemory map:\n");
        copyMemoryMap();
        ::fsync(reportFd);
    }
    errno = savedErrno;
    // The handler was reset on entry: the signal, raised again, takes its default course
    // once the handler returns.
    ::raise(signal);
}

void prepareHeader(const QString& version) {
    const QByteArray text =
        QStringLiteral(
            "Process:         kelvara [%1]\nVersion:         %2\nSystem:          %3\n"
            "Launched:        %4\n")
            .arg(QString::number(::getpid()), version, QSysInfo::prettyProductName(),
                 QDateTime::currentDateTime().toString(Qt::ISODate))
            .toUtf8();
    headerLength = std::min<std::size_t>(static_cast<std::size_t>(text.size()), sizeof header);
    std::memcpy(header, text.constData(), headerLength);
}

// The handlers in place before ours, given back at the recorder's end.
struct sigaction previousActions[kFatalSignals.size()];

void installHandlers() {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        ::sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

void removeHandlers() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        ::sigaction(kFatalSignals[i], &previousActions[i], nullptr);
}

// "Kelvara-<launch time>-<pid>.crash", hidden by a leading dot while the run lasts.
QString reportName(const QDateTime& launch, qint64 pid) {
    return QStringLiteral("Kelvara-%1-%2.crash")
        .arg(launch.toString(QStringLiteral("yyyy-MM-dd-HHmmss")))
        .arg(pid);
}

// The process number in a report name, -1 when it holds none.
qint64 pidOf(const QString& name) {
    const qsizetype dash = name.lastIndexOf(u'-');
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dash < 0 || dot <= dash) return -1;
    bool ok = false;
    const qint64 pid = name.mid(dash + 1, dot - dash - 1).toLongLong(&ok);
    return ok ? pid : -1;
}

// A run of the program that still goes on (a process number taken since by another program
// does not count).
bool runStillGoing(qint64 pid) {
    if (pid <= 0) return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("kelvara");
}

}  // namespace

CrashRecorder::CrashRecorder(const QString& folder, const QString& version) {
    if (folder.isEmpty() || reportFd >= 0) return;
    makeFolders(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QString path =
        QDir(folder).filePath(u'.' + reportName(QDateTime::currentDateTime(), ::getpid()));
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    prepareHeader(version);
    reportFd = fd;
    pending_ = path;
    installHandlers();
}

CrashRecorder::~CrashRecorder() {
    if (pending_.isEmpty()) return;
    removeHandlers();
    ::close(reportFd);
    reportFd = -1;
    QFile::remove(pending_);
}

bool CrashRecorder::recording() const { return !pending_.isEmpty(); }

QString CrashRecorder::defaultFolder() {
    return programStateFolder() + QStringLiteral("/DiagnosticReports");
}

QStringList CrashRecorder::completeLeftovers(const QString& folder) {
    QStringList made;
    const QDir dir(folder);
    const QStringList hidden = dir.entryList({QStringLiteral(".Kelvara-*.crash")},
                                             QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : hidden) {
        if (runStillGoing(pidOf(name))) continue;  // another run that still goes on
        const QString path = dir.filePath(name);
        if (QFileInfo(path).size() == 0) {
            QFile::remove(path);
            continue;
        }
        // The crash's own day is in the name: the next start offers only reports of its day.
        const QString visible =
            dir.filePath(reportName(QFileInfo(path).lastModified(), pidOf(name)));
        if (!QFileInfo::exists(visible) && QFile::rename(path, visible)) made << visible;
    }
    return made;
}

}  // namespace platform
