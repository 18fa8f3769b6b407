#include "platform/settings/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>

#include "platform/files/FileWriting.h"
#include "platform/files/FolderMaking.h"
#include "platform/settings/SettingsWriter.h"

namespace platform {
namespace {

QString standardFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kelvara/Kelvara.ini");
}

// The settings file made ready before the store reads it. QSettings rewrites its file
// through QSaveFile, which follows a link to its target and keeps the mode the file had, so:
// the folder is made rwxr-xr-x, a missing file is made empty with mode 0644, a file of ours
// that others may write is narrowed to 0644, and a link under the name is replaced by a file
// of our own. That file starts empty unless the link led to a file of our user inside the
// settings folder, whose text it then takes: a private file elsewhere is never copied into
// a file others may read. The link's target is never written.
OwnFileRepair prepareSettingsFile(const QString& iniPath) {
    const QString folder = QFileInfo(iniPath).absolutePath();
    makeFolders(folder);
    const QByteArray path = QFile::encodeName(iniPath);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT) createNewFile(iniPath);
        return {};
    }
    if (S_ISLNK(st.st_mode)) return makeOwnFile(iniPath, folder);
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) == 0) return {};
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    ::fchmod(fd, kFileMode);
    ::close(fd);
    return {};
}

// A key as QSettings spells it: no slash at either end, none doubled.
QString settingsKey(const QString& key) {
    QString k = key;
    while (k.contains(QStringLiteral("//"))) k.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (k.startsWith(u'/')) k.remove(0, 1);
    if (k.endsWith(u'/')) k.chop(1);
    return k;
}

QHash<QString, QVariant> readSettings(const QString& iniPath) {
    QHash<QString, QVariant> values;
    const QSettings settings(iniPath, QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) values.insert(key, settings.value(key));
    return values;
}

}  // namespace

UserDefaults::UserDefaults() : UserDefaults(standardFile()) {}

// The file is made ready (its modes, no link) and then checked, before the store reads it.
UserDefaults::UserDefaults(const QString& iniPath)
    : linkRepair_(prepareSettingsFile(iniPath)),
      repair_(repairSettingsFile(iniPath, QDateTime::currentDateTime())),
      path_(iniPath),
      values_(readSettings(iniPath)),
      writer_(std::make_unique<SettingsWriter>(iniPath)) {}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::stringForKey(const QString& key) const {
    const QString value = values_.value(settingsKey(key)).toString();
    return value.contains(QChar(0)) ? QString() : value;
}

void UserDefaults::setString(const QString& key, const QString& value) {
    if (value.contains(QChar(0))) return;
    values_.insert(settingsKey(key), value);
    writer_->set(key, value);
}

bool UserDefaults::boolForKey(const QString& key) const {
    return values_.value(settingsKey(key), false).toBool();
}

void UserDefaults::setBool(const QString& key, bool value) {
    values_.insert(settingsKey(key), value);
    writer_->set(key, value);
}

bool UserDefaults::contains(const QString& key) const { return values_.contains(settingsKey(key)); }

// As QSettings removes: the key and every key under it.
void UserDefaults::remove(const QString& key) {
    const QString k = settingsKey(key);
    values_.remove(k);
    const QString under = k + u'/';
    values_.removeIf([&](const auto& item) { return item.key().startsWith(under); });
    writer_->remove(key);
}

bool UserDefaults::synchronize() { return writer_->sync(); }

WriteResult UserDefaults::lastWriteFailure() { return writer_->lastFailure(); }

QStringList UserDefaults::unwrittenKeys() { return writer_->unwrittenKeys(); }

QString UserDefaults::fileName() const { return path_; }

}  // namespace platform
