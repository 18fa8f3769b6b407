#pragma once
// A temporary folder of the process's own, made under the system's temporary folder as the
// process starts and handed to everything it runs through TMPDIR: the toolkit's temporary
// folder (QTemporaryDir, QTemporaryFile, QDir::tempPath), the C++ library's, and, in the
// programs and scripts it starts, mktemp's. A test's files, its home and its data folder then
// lie in a folder that holds nothing of any other test process, nor of another copy of the
// suite on the machine: the program's searches for a moved file (by its file ID in the folders
// around its own, by its name in sibling folders and under ever shorter tails) cannot reach
// another test's "Track 02.mp3" and take it for a track of this one.
//
// Mode 0711: other users may pass through it to a test's folder opened to them (a check run as
// an unprivileged user), never list it. It goes with its contents when the object goes, without
// following a link or entering another file system mounted inside; `keepWhenNotEmpty` keeps it
// (and says where) when anything is left in it, for a run whose failure left its files there.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

class ProcessTempFolder {
  public:
    ProcessTempFolder() : parent_(QDir::tempPath()) {
        QByteArray name = QFile::encodeName(parent_) + "/kelvara-test-XXXXXX";
        if (!::mkdtemp(name.data())) return;  // the process then works in the system's
        ::chmod(name.constData(), 0711);
        path_ = name;
        ::setenv("TMPDIR", path_.constData(), 1);
    }
    ~ProcessTempFolder() {
        if (path_.isEmpty()) return;
        const QDir folder(QFile::decodeName(path_));
        if (keep_ && !folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot)) {
            std::fprintf(stderr, "The test's temporary files are kept in %s\n", path_.constData());
            return;
        }
        ::nftw(path_.constData(), removeEntry, 32, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    }
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    // The temporary folder the process was started with, where caches kept from one run to
    // the next belong.
    const QString& parent() const { return parent_; }
    void keepWhenNotEmpty() { keep_ = true; }

  private:
    static int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
        if (type == FTW_DP || type == FTW_DNR)
            ::rmdir(path);
        else
            ::unlink(path);
        return 0;
    }

    QString parent_;
    QByteArray path_;
    bool keep_ = false;
};
