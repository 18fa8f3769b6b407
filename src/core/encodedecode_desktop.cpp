#include "core/encodedecode_desktop.h"

#include <QFileInfo>

#include "core/UiServices.h"
#include "platform/Seam.h"
#include "platform/system/DesktopOpening.h"
#include "platform/system/FileReveal.h"

namespace encodedecode {

namespace {

void tell(const QString& notice) { Seam<AlertService>::get().dialog(notice); }

}  // namespace

QString noFileManagerNotice(const QString& absolutePath) {
    return QStringLiteral(
               "Kelvara could not show \u201C%1\u201D: this desktop has no file manager that "
               "can show it.\n\nThe file is in the folder %2")
        .arg(QFileInfo(absolutePath).fileName(), QFileInfo(absolutePath).absolutePath());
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
