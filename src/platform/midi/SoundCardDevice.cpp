#include "platform/midi/SoundCardDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::midi {
namespace {

// A descriptor string as sysfs gives it: one line, at most a USB string's length.
QString readLine(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(512)).trimmed();
}

// The card's device folder is a USB interface; the device that holds the descriptor strings
// is the nearest folder above with a vendor id. A few levels suffice for any USB topology.
constexpr int kLevelsToDevice = 4;

}  // namespace

DeviceNames soundCardDeviceNames(int card, const QString& sysfsRoot) {
    if (card < 0) return {};
    const QFileInfo link(QStringLiteral("%1/class/sound/card%2/device").arg(sysfsRoot).arg(card));
    const QString resolved = link.canonicalFilePath();
    if (resolved.isEmpty()) return {};
    const QString devices = QDir(sysfsRoot).canonicalPath() + QStringLiteral("/devices");
    QDir dir(resolved);
    for (int level = 0; level < kLevelsToDevice; ++level) {
        if (!dir.absolutePath().startsWith(devices)) break;
        if (QFileInfo::exists(dir.filePath(QStringLiteral("idVendor"))))
            return {readLine(dir, QStringLiteral("manufacturer")),
                    readLine(dir, QStringLiteral("product"))};
        if (!dir.cdUp()) break;
    }
    return {};
}

}  // namespace platform::midi
