#pragma once
// The files of a data folder's library and playlists folders, by their paths in it: read to
// see what a run of the program left or changed, and written into another data folder for the
// next run to find, as a station's files are copied or damaged between two starts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <map>

namespace datafolderfiles {

using Files = std::map<QString, QByteArray>;

inline Files read(const QString& data) {
    Files files;
    for (const char* folder : {"Library", "Playlists"}) {
        QDirIterator it(QDir(data).filePath(QString::fromLatin1(folder)),
                        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files[QDir(data).relativeFilePath(file.fileName())] = file.readAll();
        }
    }
    return files;
}

inline void write(const QString& data, const Files& files) {
    for (const auto& [path, bytes] : files) {
        const QString full = QDir(data).filePath(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

}  // namespace datafolderfiles
