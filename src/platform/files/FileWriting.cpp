#include "platform/files/FileWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/BackgroundWrites.h"

namespace platform {

namespace {

constexpr char kTemporaryMark[] = ".kelvara-";
// Room for the dot, the mark and the random part within a file name's 255 bytes.
constexpr qsizetype kTemporaryStemBytes = 200;

using Step = WriteResult::Step;

WriteResult errorResult(Step step, const char* what, const QByteArray& path, int code) {
    return {code,
            QString::fromLatin1(what) + u' ' + QFile::decodeName(path) + QStringLiteral(": ") +
                QString::fromLocal8Bit(std::strerror(code)),
            step, QFile::decodeName(path)};
}

// The failure of the temporary file beside `target` told as the failure of `target` itself:
// the operator knows the file, and its next write uses another temporary name.
WriteResult asFailureOf(WriteResult failed, const QByteArray& temporary, const QByteArray& target) {
    failed.message.replace(QFile::decodeName(temporary), QFile::decodeName(target));
    failed.file = QFile::decodeName(target);
    return failed;
}

// Writes all of `bytes`; false (errno telling why) when a write fails. `written` counts
// the bytes that went in, also those of a write cut short before the failure.
bool writeAll(int fd, QByteArrayView bytes, qsizetype* written = nullptr) {
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    if (written) *written = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        p += n;
        left -= n;
        if (written) *written += n;
    }
    return true;
}

QByteArray randomPart() {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray part(6, '0');
    for (char& c : part) c = kDigits[QRandomGenerator::global()->bounded(36)];
    return part;
}

// "folder/.name.kelvara-XXXXXX" beside `path`.
QByteArray temporaryBeside(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash >= 0 ? path.left(slash + 1) : QByteArray();
    const QByteArray name = path.mid(slash + 1).left(kTemporaryStemBytes);
    return folder + '.' + name + kTemporaryMark + randomPart();
}

// Gives a file just created by this process mode 0644: the umask may have narrowed the mode
// the create asked for. A filesystem that keeps no modes of its own (a server share mounted
// through the desktop's mount service answers "Operation not supported", a FAT disk
// "Operation not permitted") leaves the file as it made it, and the write goes on: the create
// asked for no more than 0644, so the file is never left wider.
bool setFileMode(int fd) {
    if (::fchmod(fd, kFileMode) == 0) return true;
    return errno == ENOTSUP || errno == EPERM;
}

// The path of the file an open descriptor reads, as the kernel names it.
QByteArray openedPath(int fd) {
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray buffer(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), buffer.data(), size_t(buffer.size()));
    if (n <= 0 || n >= buffer.size()) return {};
    buffer.truncate(n);
    return buffer;
}

// The folder with every link on its way resolved; empty when it is not there.
QByteArray realFolder(const QString& folder) {
    if (folder.isEmpty()) return {};
    char* real = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    if (!real) return {};
    QByteArray path(real);
    std::free(real);
    return path;
}

Flush flushForThisThread() { return onMainThread() ? Flush::later : Flush::now; }

}  // namespace

NewFile::NewFile(const QString& path) : path_(QFile::encodeName(path)) {
    fd_ =
        ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd_ < 0) {
        result_ = errorResult(Step::create, "cannot create", path_, errno);
        return;
    }
    if (!setFileMode(fd_)) fail(Step::create, "cannot set the mode of");
}

NewFile::~NewFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(path_.constData());
}

void NewFile::fail(Step step, const char* what) {
    result_ = errorResult(step, what, path_, errno);
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.constData());
}

bool NewFile::write(QByteArrayView bytes) {
    if (fd_ < 0) return false;
    if (!writeAll(fd_, bytes)) {
        fail(Step::write, "cannot write");
        return false;
    }
    return true;
}

bool NewFile::finish(Flush flush) {
    if (fd_ < 0) return false;
    if (flush == Flush::now && ::fsync(fd_) != 0) {
        fail(Step::write, "cannot sync");
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        result_ = errorResult(Step::write, "cannot close", path_, errno);
        ::unlink(path_.constData());
        return false;
    }
    return true;
}

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    // A name taken by another write (or left by one cut short) is passed over.
    for (int attempt = 0; attempt < 20; ++attempt) {
        temporary = temporaryBeside(target);
        NewFile file(QFile::decodeName(temporary));
        if (!file.isOpen()) {
            if (file.result().code == EEXIST) continue;
            return asFailureOf(file.result(), temporary, target);
        }
        const Flush flush = flushForThisThread();
        if (!file.write(bytes) || !file.finish(flush))
            return asFailureOf(file.result(), temporary, target);
        if (::rename(temporary.constData(), target.constData()) != 0) {
            const WriteResult failed = errorResult(Step::replace, "cannot replace", target, errno);
            ::unlink(temporary.constData());
            return failed;
        }
        if (flush == Flush::later) flushLater(target);
        return {};
    }
    return errorResult(Step::create, "cannot create a temporary file for", target, EEXIST);
}

QString WriteResult::cause() const {
    return QString::number(int(step)) + u' ' + QString::number(code) + u' ' + file;
}

bool isAtomicTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.kelvara-[0-9a-z]{6}$"));
    return pattern.match(fileName).hasMatch();
}

WriteResult createNewFile(const QString& path) {
    NewFile file(path);
    const Flush flush = flushForThisThread();
    if (file.finish(flush) && flush == Flush::later) flushLater(QFile::encodeName(path));
    return file.result();
}

AppendFile::AppendFile(const QString& path) : path_(QFile::encodeName(path)) {
    // Non-blocking, so that a named pipe under the name never holds the open.
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    fd_ = ::open(path_.constData(), kFlags | O_CREAT | O_EXCL, kFileMode);
    if (fd_ >= 0) {
        created_ = true;
        if (!setFileMode(fd_)) fail("cannot set the mode of", errno);
        return;
    }
    if (errno != EEXIST) {
        fail("cannot create", errno);
        return;
    }
    fd_ = ::open(path_.constData(), kFlags);
    if (fd_ < 0) {
        fail("cannot open", errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        fail("cannot inspect", errno);
        return;
    }
    // Only a file of our own with this one name: another user's file, or a second name of
    // one of ours placed in a folder others can write, is not appended to.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
        fail("will not append to", EPERM);
        return;
    }
    ::fcntl(fd_, F_SETFL, O_APPEND);  // blocking writes again
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

void AppendFile::fail(const char* what, int code) {
    result_ = errorResult(Step::create, what, path_, code);
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

// A write cut short (a full disk takes the part that fits in the file's last block, then
// refuses the rest) is taken back: the file is cut to the length it had, so it never ends
// in part of a line, and the whole line written again later starts a line of its own. The
// cut is made only while the file ends where the part written ends, so that nothing another
// writer appended meanwhile is cut away.
bool AppendFile::append(QByteArrayView bytes) {
    if (fd_ < 0) return false;
    const off_t before = ::lseek(fd_, 0, SEEK_END);
    qsizetype written = 0;
    if (!writeAll(fd_, bytes, &written)) {
        const int code = errno;
        struct stat st {};
        if (written > 0 && before >= 0 && ::fstat(fd_, &st) == 0 && st.st_size == before + written)
            while (::ftruncate(fd_, before) != 0 && errno == EINTR) {
            }
        result_ = errorResult(Step::write, "cannot write", path_, code);
        return false;
    }
    return true;
}

QByteArray ownFileBehind(const QString& path, const QString& folder) {
    const QByteArray root = realFolder(folder);
    if (root.isEmpty()) return {};
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat st {};
    const QByteArray inside = root.endsWith('/') ? root : root + '/';
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        openedPath(fd).startsWith(inside)) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly)) bytes = file.readAll();
    }
    ::close(fd);
    return bytes;
}

OwnFileRepair makeOwnFile(const QString& path, const QString& folder) {
    OwnFileRepair repair;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return repair;
    const bool own = S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
    if (own || S_ISDIR(st.st_mode)) return repair;
    repair.replaced = true;
    if (S_ISLNK(st.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n > 0) repair.linkTarget = QFile::decodeName(target.left(n));
    }
    const QByteArray bytes = ownFileBehind(path, folder);
    repair.keptText = !bytes.isEmpty();
    repair.result = writeFileAtomically(path, bytes);
    if (!repair.result.ok()) repair.keptText = false;
    return repair;
}

WriteResult appendToOwnFile(const QString& path, QByteArrayView bytes) {
    AppendFile file(path);
    file.append(bytes);
    return file.result();
}

QString describeOwnFileRepair(const OwnFileRepair& repair, const QString& what, const QString& kept,
                              const QString& fresh) {
    if (!repair.result.ok())
        return what + QStringLiteral("Kelvara could not make it a file of its own: ") +
               repair.result.message;
    return what + (repair.keptText ? kept : fresh);
}

}  // namespace platform
