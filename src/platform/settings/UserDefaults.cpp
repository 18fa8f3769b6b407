#include "platform/settings/UserDefaults.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {
namespace {

QString standardFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kelvara/Kelvara.ini");
}

}  // namespace

UserDefaults::UserDefaults() : UserDefaults(standardFile()) {}

UserDefaults::UserDefaults(const QString& iniPath)
    : repair_(repairSettingsFile(iniPath, QDateTime::currentDateTime())),
      settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::stringForKey(const QString& key) const {
    const QString value = settings_->value(key).toString();
    return value.contains(QChar(0)) ? QString() : value;
}

void UserDefaults::setString(const QString& key, const QString& value) {
    if (value.contains(QChar(0))) return;
    settings_->setValue(key, value);
}

bool UserDefaults::boolForKey(const QString& key) const {
    return settings_->value(key, false).toBool();
}

void UserDefaults::setBool(const QString& key, bool value) { settings_->setValue(key, value); }

bool UserDefaults::contains(const QString& key) const { return settings_->contains(key); }

void UserDefaults::remove(const QString& key) { settings_->remove(key); }

bool UserDefaults::synchronize() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString UserDefaults::fileName() const { return settings_->fileName(); }

}  // namespace platform
