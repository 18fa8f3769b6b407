#include "core/encodedecode_desktop.h"

#include <QDir>
#include <QFileInfo>

#include "core/UiServices.h"
#include "platform/Seam.h"
#include "platform/files/Volumes.h"
#include "platform/system/DesktopOpening.h"
#include "platform/system/FileReveal.h"

namespace encodedecode {

namespace {

void tell(const QString& notice) { Seam<AlertService>::get().dialog(notice); }

}  // namespace

// Names what was to be shown: a file by its name and its folder, a folder by its name and its
// place, a volume (the root among them, which has no name of its own) by the volume's name.
QString noFileManagerNotice(const QString& absolutePath) {
    const QString path = QDir::cleanPath(absolutePath);
    const QFileInfo item(path);
    const QString cannot = QStringLiteral(": this desktop has no file manager that can show it.");
    const platform::files::Volume volume = platform::files::volumeOf(path);
    if (item.isDir() && volume.mountPoint == path)
        return QStringLiteral(
                   "Kelvara could not show the volume \u201C%1\u201D%2\n\nThe volume is "
                   "the folder %3")
            .arg(volume.name, cannot, path);
    if (item.isDir())
        return QStringLiteral(
                   "Kelvara could not show the folder \u201C%1\u201D%2\n\nThe folder is "
                   "%3")
            .arg(item.fileName(), cannot, path);
    return QStringLiteral("Kelvara could not show \u201C%1\u201D%2\n\nThe file is in the folder %3")
        .arg(item.fileName(), cannot, item.absolutePath());
}

QString noOpenerNotice(const QUrl& address) {
    if (address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(
                   "Kelvara could not start a mail: this desktop has no mail program.\n\nWrite "
                   "to %1 from any mail program.")
            .arg(address.path());
    return QStringLiteral(
               "Kelvara could not open the page: this desktop has no web browser.\n\nThe "
               "page's address is %1")
        .arg(address.toString());
}

void showInFileManager(const QString& absolutePath) {
    platform::revealFile(absolutePath, [absolutePath] { tell(noFileManagerNotice(absolutePath)); });
}

void openAddress(const QUrl& address) {
    platform::openWithDesktop(address, [address] { tell(noOpenerNotice(address)); });
}

}  // namespace encodedecode
