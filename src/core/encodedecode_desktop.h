#pragma once
// What the program hands to the desktop: a file shown in the file manager, a page opened in
// the browser, a mail started in the mail program. A desktop with nothing to do it with is
// said to the operator in a notice (which waits for nobody), never passed over in silence.
// Main thread.
#include <QString>
#include <QUrl>

namespace encodedecode {

// The file (or folder) shown selected in a file manager window; the path is absolute.
void showInFileManager(const QString& absolutePath);

// The address opened by the desktop's program for it: a web page in the browser, a
// "mailto:" address in the mail program.
void openAddress(const QUrl& address);

// The notices, as the operator reads them.
QString noFileManagerNotice(const QString& absolutePath);
QString noOpenerNotice(const QUrl& address);

}  // namespace encodedecode
