#include "platform/settings/SettingsFileRepair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/FileWriting.h"

namespace platform {

namespace {

bool hasControlByte(QByteArrayView line) {
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7F) return true;
    }
    return false;
}

bool readableLine(QByteArrayView line) {
    if (hasControlByte(line) || !line.isValidUtf8()) return false;
    const QByteArrayView text = line.trimmed();
    if (text.isEmpty() || text.startsWith(';') || text.startsWith('#')) return true;
    if (text.startsWith('[')) return text.endsWith(']') && text.size() > 2;
    const qsizetype equals = text.indexOf('=');
    return equals > 0 && !text.first(equals).trimmed().isEmpty();
}

bool isSetting(QByteArrayView line) {
    const QByteArrayView text = line.trimmed();
    return !text.isEmpty() && !text.startsWith('[') && !text.startsWith(';') &&
           !text.startsWith('#');
}

// The damaged file beside itself, under a name that carries the time; never over a file.
QString keepCopy(const QString& path, const QByteArray& bytes, const QDateTime& now,
                 QString& error) {
    const QFileInfo original(path);
    const QString base = original.fileName() + QStringLiteral(" damaged ") +
                         now.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QDir folder = original.dir();
    QString name = base;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = base + u' ' + QString::number(n);
    NewFile copy(folder.filePath(name));
    if (!copy.isOpen() || !copy.write(bytes) || !copy.finish()) {
        error = copy.result().message;
        return {};
    }
    return name;
}

}  // namespace

SettingsFileRepair repairSettingsFile(const QString& path, const QDateTime& now) {
    SettingsFileRepair repair;
    // Never read through a link (one left because it could not be replaced): what it leads
    // to could be any file of the user's, which the kept copy would then lay open.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return repair;  // none yet, or a link: nothing to check
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly)) {
        ::close(fd);
        return repair;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    ::close(fd);
    QList<QByteArrayView> lines;
    for (qsizetype from = 0;;) {
        const qsizetype end = bytes.indexOf('\n', from);
        lines << QByteArrayView(bytes).sliced(from, (end < 0 ? bytes.size() : end) - from);
        if (end < 0) break;
        from = end + 1;
    }
    // A line end after the last line ends the file; without one (a hand edit) the last line
    // is read like the others.
    if (bytes.isEmpty() || bytes.endsWith('\n')) lines.removeLast();
    QByteArray kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        ++repair.lines;
        if (!readableLine(line)) {
            repair.unreadableLines << static_cast<int>(i) + 1;
            continue;
        }
        if (isSetting(line)) ++repair.settingsKept;
        kept += line;
        kept += '\n';
    }
    if (!repair.damaged()) return repair;
    repair.keptCopy = keepCopy(path, bytes, now, repair.error);
    if (const WriteResult clean = writeFileAtomically(path, kept); !clean.ok())
        repair.error = clean.message;
    return repair;
}

}  // namespace platform
