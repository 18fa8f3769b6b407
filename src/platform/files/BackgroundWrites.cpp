#include "platform/files/BackgroundWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/system/SerialWorker.h"

namespace platform {
namespace {

using Done = std::function<void(const WriteResult&)>;

// A file or folder flushed by its path; a name that is gone by then needs no flush.
void flushPath(const QByteArray& path, int flags) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        qWarning("cannot flush %s to the disk: %s", path.constData(), std::strerror(errno));
    ::close(fd);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

void tell(const Done& done, const WriteResult& result) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;  // the application has ended: nobody is left to tell
    QMetaObject::invokeMethod(
        app, [done, result] { done(result); }, Qt::QueuedConnection);
}

// The writes and flushes waiting, by path: one handed over again before its turn came joins
// the one waiting (a write with the newest bytes, each caller told).
class Writer {
  public:
    void write(const QByteArray& path, const QByteArray& bytes, Done done) {
        bool waiting = false;
        {
            std::lock_guard lock(mutex_);
            waiting = writes_.contains(path);
            Waiting& write = writes_[path];
            write.bytes = bytes;
            if (done) write.dones.push_back(std::move(done));
        }
        if (!waiting) worker_.post([this, path] { writeWaiting(path); });
    }

    void flush(const QByteArray& path) {
        bool waiting = false;
        {
            std::lock_guard lock(mutex_);
            waiting = flushes_.contains(path);
            flushes_.insert(path);
        }
        if (!waiting) worker_.post([this, path] { flushWaiting(path); });
    }

    void wait() { worker_.wait(); }

  private:
    struct Waiting {
        QByteArray bytes;
        std::vector<Done> dones;
    };

    void writeWaiting(const QByteArray& path) {
        Waiting write;
        {
            std::lock_guard lock(mutex_);
            write = writes_.take(path);
        }
        const WriteResult written = writeFileAtomically(QFile::decodeName(path), write.bytes);
        for (const Done& done : write.dones) tell(done, written);
    }

    void flushWaiting(const QByteArray& path) {
        {
            std::lock_guard lock(mutex_);
            flushes_.remove(path);
        }
        flushPath(path, 0);
        flushPath(folderOf(path), O_DIRECTORY);
    }

    std::mutex mutex_;
    QHash<QByteArray, Waiting> writes_;
    QSet<QByteArray> flushes_;
    SerialWorker worker_;  // last: its jobs are done while the rest still stands
};

// The writer of this process: a child forked from it (a crash test's saving child) has a copy
// whose thread is not there and whose lock another thread may have held at the fork. Such a
// child does the work itself.
Writer* writerOfThisProcess() {
    static const pid_t owner = ::getpid();
    static Writer instance;
    return owner == ::getpid() ? &instance : nullptr;
}

}  // namespace

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void writeFileLater(const QString& path, const QByteArray& bytes, Done done) {
    Writer* writer = writerOfThisProcess();
    if (!writer || !QCoreApplication::instance()) {
        const WriteResult written = writeFileAtomically(path, bytes);
        if (done) done(written);
        return;
    }
    writer->write(QFile::encodeName(path), bytes, std::move(done));
}

void flushLater(const QByteArray& path) {
    if (Writer* writer = writerOfThisProcess()) {
        writer->flush(path);
        return;
    }
    flushPath(path, 0);
    flushPath(folderOf(path), O_DIRECTORY);
}

void waitForBackgroundWrites() {
    if (Writer* writer = writerOfThisProcess()) writer->wait();
}

}  // namespace platform
