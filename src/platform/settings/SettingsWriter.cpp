#include "platform/settings/SettingsWriter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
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
    ok_.store(settings_->status() == QSettings::NoError);
}

}  // namespace platform
