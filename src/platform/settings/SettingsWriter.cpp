#include "platform/settings/SettingsWriter.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <utility>

namespace platform {

SettingsWriter::SettingsWriter(const QString& iniPath) : path_(iniPath) {}

SettingsWriter::~SettingsWriter() { worker_.wait(); }

void SettingsWriter::set(const QString& key, const QVariant& value) { hand({key, value}); }

void SettingsWriter::remove(const QString& key) { hand({key, std::nullopt}); }

// The first change of a batch posts its write; those that come before it runs join it.
void SettingsWriter::hand(Change change) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = waiting_.empty();
        waiting_.push_back(std::move(change));
    }
    if (first) worker_.post([this] { writeWaiting(); });
}

bool SettingsWriter::sync() {
    worker_.wait();
    return ok_.load();
}

void SettingsWriter::writeWaiting() {
    std::deque<Change> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(waiting_);
    }
    if (!settings_) settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    for (const Change& change : batch) {
        if (change.value)
            settings_->setValue(change.key, *change.value);
        else
            settings_->remove(change.key);
    }
    settings_->sync();
    // This thread runs no event loop: the write QSettings asks of it is made above.
    QCoreApplication::removePostedEvents(settings_.get(), QEvent::UpdateRequest);
    const bool written = settings_->status() == QSettings::NoError;
    const WriteResult why = written ? WriteResult{} : whyNotWritten();
    {
        // QSettings keeps what it could not write and writes it with the next batch.
        std::lock_guard lock(mutex_);
        failure_ = why;
        if (written) {
            unwritten_.clear();
        } else {
            for (const Change& change : batch) unwritten_.insert(change.key);
        }
    }
    ok_.store(written);
}

QStringList SettingsWriter::unwrittenKeys() {
    worker_.wait();
    std::lock_guard lock(mutex_);
    QStringList keys(unwritten_.cbegin(), unwritten_.cend());
    keys.sort();
    return keys;
}

WriteResult SettingsWriter::lastFailure() {
    worker_.wait();
    std::lock_guard lock(mutex_);
    return failure_;
}

// QSettings says only that it could not write: a file of the settings' size is written beside
// them, and taken away again, for the system's reason (a full disk, a read-only one, a folder
// that may not be written).
WriteResult SettingsWriter::whyNotWritten() const {
    const qint64 size = std::max<qint64>(QFileInfo(path_).size(), 4096);
    const QString probe = path_ + QStringLiteral(".check");
    WriteResult why;
    ::unlink(QFile::encodeName(probe).constData());  // one a write cut short left
    {
        NewFile file(probe);
        if (file.write(QByteArray(size, '\n')) && file.finish())
            ::unlink(QFile::encodeName(probe).constData());
        why = file.result();
    }
    if (why.ok())
        why = {EIO, QStringLiteral("cannot write %1").arg(path_), WriteResult::Step::write, path_};
    why.message.replace(probe, path_);
    why.file = path_;
    return why;
}

}  // namespace platform
