#pragma once
// The program's own source files (src/), read once, for the tests that hold what the sources
// declare against what the running program does.
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <vector>

struct SourceFile {
    QString path;
    QString text;
};

inline const std::vector<SourceFile>& sourceFiles() {
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> out;
        QDirIterator it(QStringLiteral(KELVARA_SOURCE_DIR), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                out.push_back({file.fileName(), QString::fromUtf8(file.readAll())});
        }
        return out;
    }();
    return files;
}
