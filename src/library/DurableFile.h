#pragma once
// Writing files of the library folder safely: a file created afresh in a folder opened once
// (never through a link left under its name), written in large blocks and synced, and
// removed again when it is not finished; the folder handle; a synced copy for volumes
// without hard links. The save of the library database writes through them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>

#include "core/RuntimeException.h"
#include "library/LibraryDigest.h"

namespace libraryfile {

// An I/O failure with the system's error number.
class SaveIOError : public RuntimeException {
  public:
    SaveIOError(const QString& what, int code)
        : RuntimeException(what + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(code))),
          code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

// A file of the data folder written through a descriptor in large blocks, flushed and synced
// on finish. It is created afresh: a file, link or anything else left under its name is
// removed first, and the create refuses to follow a link that appears meanwhile.
class DurableFile {
  public:
    DurableFile(int folder, const QByteArray& name) : folder_(folder), name_(name) {
        ::unlinkat(folder_, name_.constData(), 0);  // fails harmlessly for none or a folder
        fd_ = ::openat(folder_, name_.constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0)
            throw SaveIOError(QStringLiteral("cannot create ") + QFile::decodeName(name_), errno);
        ::fchmod(fd_, 0644);  // rw-r--r-- whatever the umask
        buffer_.reserve(kBlock + 4096);
    }
    // A file that was not finished is removed: a failed save leaves no partial file.
    ~DurableFile() {
        if (fd_ < 0) return;
        ::close(fd_);
        ::unlinkat(folder_, name_.constData(), 0);
    }
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    void append(QByteArrayView bytes) {
        buffer_.append(bytes);
        flushIfFull();
    }
    // A large run of bytes, after those pending, written straight from where it is. The
    // disk is asked to start on it at once, so that the sync at the end finds little left.
    void write(QByteArrayView bytes) {
        flush();
        if (hash_ != nullptr) hash_->addData(bytes);
        writeAll(bytes);
        ::sync_file_range(fd_, written_ - bytes.size(), bytes.size(), SYNC_FILE_RANGE_WRITE);
    }
    // Every byte written is also fed to `hash` (which must outlive the file).
    void hashInto(LibraryDigest* hash) { hash_ = hash; }
    void finish() {
        flush();
        if (::fsync(fd_) != 0)
            throw SaveIOError(QStringLiteral("cannot sync ") + QFile::decodeName(name_), errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            const int code = errno;
            ::unlinkat(folder_, name_.constData(), 0);
            throw SaveIOError(QStringLiteral("cannot close ") + QFile::decodeName(name_), code);
        }
    }

  private:
    static constexpr qsizetype kBlock = 1 << 20;
    void flushIfFull() {
        if (buffer_.size() >= kBlock) flush();
    }
    void flush() {
        if (buffer_.isEmpty()) return;
        if (hash_ != nullptr) hash_->addData(buffer_);
        writeAll(buffer_);
        buffer_.truncate(0);  // keeps the block's capacity
    }
    void writeAll(QByteArrayView bytes) {
        const char* p = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
            if (n < 0) {
                if (errno == EINTR) continue;
                throw SaveIOError(QStringLiteral("cannot write ") + QFile::decodeName(name_),
                                  errno);
            }
            p += n;
            left -= n;
            written_ += n;
        }
    }
    int folder_;
    QByteArray name_;
    int fd_ = -1;
    qint64 written_ = 0;  // bytes in the file so far
    QByteArray buffer_;
    LibraryDigest* hash_ = nullptr;
};

// The data folder, opened once: every create, link and rename of the save is made in it.
class FolderHandle {
  public:
    explicit FolderHandle(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) throw SaveIOError(QStringLiteral("cannot open the folder ") + path, errno);
    }
    ~FolderHandle() { ::close(fd_); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }
    void sync() const { ::fsync(fd_); }

  private:
    int fd_;
};

// Copies `from` to `to` in the folder, whole and synced (for a volume without hard links).
inline void copyDurably(int folder, const QByteArray& from, const QByteArray& to) {
    const int in = ::openat(folder, from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw SaveIOError(QStringLiteral("cannot read ") + QFile::decodeName(from), errno);
    DurableFile out(folder, to);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, block.data(), static_cast<size_t>(block.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(in);
            throw SaveIOError(QStringLiteral("cannot read ") + QFile::decodeName(from), code);
        }
        if (n == 0) break;
        out.append(QByteArrayView(block.constData(), n));
    }
    ::close(in);
    out.finish();
}

}  // namespace libraryfile
