/*
 * Wraps the Linux extended attribute calls and turns errno into a Status. Both get() and change(),
 * through which set() and remove() go, first check that the file exists, then the testing switch,
 * and only then make the system call. A missing file is therefore reported as NoFile even while
 * attributes are switched off. supported() finds its answer by really writing and removing an
 * attribute.
 */
#include "platform/files/ExtendedAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <QFile>
#include <atomic>
#include <cerrno>

namespace platform::xattr {
namespace {

// Shared by the whole process; while set, existing files behave as if their file system had no
// attributes.
std::atomic<bool> g_disabled{false};

// The two codes are equal on Linux, but POSIX lets them differ.
bool isUnsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

bool exists(const QByteArray& path) {
    struct stat st;
    return ::stat(path.constData(), &st) == 0;
}

}  // namespace

void setDisabledForTesting(bool disabled) { g_disabled.store(disabled); }
bool disabledForTesting() { return g_disabled.load(); }

ReadResult get(const QString& path, const char* name) {
    ReadResult r;
    const QByteArray p = QFile::encodeName(path);
    if (!exists(p)) {
        r.status = Status::NoFile;
        r.error = ENOENT;
        return r;
    }
    if (g_disabled.load()) {
        r.status = Status::Unsupported;
        r.error = ENOTSUP;
        return r;
    }
    // The size may change between the two calls (another writer): retry on ERANGE.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // A zero size asks only for the value's length, which sizes the buffer for the second
        // call.
        const ssize_t size = ::getxattr(p.constData(), name, nullptr, 0);
        if (size < 0) break;
        r.value.resize(size);
        const ssize_t got = ::getxattr(p.constData(), name, r.value.data(), size_t(size));
        if (got >= 0) {
            // The value may have shrunk since it was measured: 100 bytes announced and 80 read
            // leaves 80.
            r.value.resize(got);
            r.status = Status::Ok;
            return r;
        }
        if (errno != ERANGE) break;
    }
    // The loop is left only after a failed getxattr, so errno is still that call's. A fourth
    // ERANGE in a row ends up as Failed.
    r.error = errno;
    r.value.clear();
    if (r.error == ENODATA)
        r.status = Status::Absent;
    else if (isUnsupported(r.error))
        r.status = Status::Unsupported;
    else if (r.error == ENOENT)
        r.status = Status::NoFile;
    else
        r.status = Status::Failed;
    return r;
}

// Runs one changing call on an existing file's attributes (it returns 0 or sets errno) and
// maps what happened to a status; a missing attribute counts as Absent only where
// `absentCounts` is set.
template <class Call>
Status change(const QString& path, int* error, bool absentCounts, Call&& call) {
    const QByteArray p = QFile::encodeName(path);
    int err = 0;
    Status st = Status::Ok;
    if (!exists(p)) {
        err = ENOENT;
        st = Status::NoFile;
    } else if (g_disabled.load()) {
        err = ENOTSUP;
        st = Status::Unsupported;
    } else if (call(p.constData()) != 0) {
        // Saved at once, before another call can overwrite errno.
        err = errno;
        st = absentCounts && err == ENODATA ? Status::Absent
             : isUnsupported(err)           ? Status::Unsupported
             : err == ENOENT                ? Status::NoFile
                                            : Status::Failed;
    }
    // Written on success too, as 0, so the caller need not clear it beforehand.
    if (error) *error = err;
    return st;
}

Status set(const QString& path, const char* name, const QByteArray& value, int* error) {
    return change(path, error, false, [&](const char* p) {
        // Flags of 0 create the attribute or replace its present value.
        return ::setxattr(p, name, value.constData(), size_t(value.size()), 0);
    });
}

Status remove(const QString& path, const char* name, int* error) {
    return change(path, error, true, [&](const char* p) { return ::removexattr(p, name); });
}

bool supported(const QString& path) {
    static constexpr char probe[] = "user.kelvara.probe";
    // Any failure counts as unsupported, including a missing file or one that may not be written.
    if (set(path, probe, QByteArrayLiteral("1")) != Status::Ok) return false;
    remove(path, probe);
    return true;
}

}  // namespace platform::xattr
