#pragma once
// The program holds paths as text. Linux names are bytes, and a home or data folder whose
// path is no UTF-8 would be read with replacement characters: the program would then make a
// second data tree at a path that is not the station's and ignore its library and events.
// Such folders are found before anything is read or made, so that the program can refuse
// to start with a message instead.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// True when the bytes read back unchanged through the program's text form of a path.
bool pathBytesAreText(const QByteArray& bytes);

// The environment's folder variables (HOME and the XDG folders) and the desktop's Music and
// Documents folders whose paths are not text: "HOME", "Music folder", ...; empty when all are.
QStringList foldersNotText();

// The message the program ends with when foldersNotText names any.
QString foldersNotTextMessage(const QStringList& names);

}  // namespace platform
