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
// of our own holding what its target held (a regular file of our user; else the settings
// start empty). The link's target is never written.
void prepareSettingsFile(const QString& iniPath) {
    makeFolders(QFileInfo(iniPath).absolutePath());
    const QByteArray path = QFile::encodeName(iniPath);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (errno == ENOENT) createNewFile(iniPath);
        return;
    }
    if (S_ISLNK(st.st_mode)) {
        const WriteResult replaced = writeFileAtomically(iniPath, ownFileBehind(iniPath));
        const QByteArray failure =
            replaced.ok() ? QByteArray() : ": " + replaced.message.toLocal8Bit();
        qWarning("The settings file %s was a link; it is now a file of its own%s", path.constData(),
                 failure.constData());
        return;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) == 0) return;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, kFileMode);
    ::close(fd);
}

// The file made ready (its modes, no link) and then checked, before the store reads it.
SettingsFileRepair readyAndChecked(const QString& iniPath) {
    prepareSettingsFile(iniPath);
    return repairSettingsFile(iniPath, QDateTime::currentDateTime());
}

}  // namespace

UserDefaults::UserDefaults() : UserDefaults(standardFile()) {}

UserDefaults::UserDefaults(const QString& iniPath)
    : repair_(readyAndChecked(iniPath)),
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
