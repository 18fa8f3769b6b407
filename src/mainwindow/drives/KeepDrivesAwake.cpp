/*
 * Lists the drives on the caller's thread, then writes one small file to each of them on a pool
 * thread. The single future writes_ ties the methods together: tick refuses to start while it
 * runs, and removal and destruction wait for it.
 */
#include "mainwindow/drives/KeepDrivesAwake.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include "core/CatchAll.h"
#include "core/FileTypes.h"
#include "core/encodedecode_typecodes.h"
#include "core/encodedecode_volumes.h"
#include "platform/files/ExternalDrives.h"
#include "platform/files/FileWriting.h"

namespace {

constexpr int kValues = 600;
constexpr qint16 kValue = 65;

QString fileOn(const QString& root) { return QDir(root).filePath(KeepDrivesAwake::fileName()); }

}  // namespace

KeepDrivesAwake::KeepDrivesAwake(Drives drives) : drives_(std::move(drives)) {}

KeepDrivesAwake::~KeepDrivesAwake() { waitForWrites(); }

KeepDrivesAwake::Drives KeepDrivesAwake::defaultDrives() {
    // The volumes are listed anew at each call, so a drive mounted between two ticks is included
    // in the next one.
    return [] {
        QStringList allowed;
        for (const QString& root : platform::files::externalVolumeRoots())
            if (encodedecode::isAllowedVolume(QFileInfo(root), true, true)) allowed << root;
        return allowed;
    };
}

// A dot name hides the file from file managers and listings.
QString KeepDrivesAwake::fileName() { return QStringLiteral(".Kelvara Temp File"); }

QByteArray KeepDrivesAwake::content() {
    QByteArray bytes(kValues * 2, '\0');
    // Big-endian order is fixed whatever the machine, so each 65 is stored as the bytes 0x00 0x41.
    for (int i = 0; i < kValues; ++i) qToBigEndian(kValue, bytes.data() + i * 2);
    return bytes;
}

bool KeepDrivesAwake::tick() {
    if (writes_.isRunning()) return false;
    const QStringList roots = drives_();
    // The worker gets its own copy of the roots and uses no member, so it shares no state with
    // this object.
    writes_ = QtConcurrent::run([roots] {
        catchAll("form1.KeepHDSpinning.Action", [&] {
            const QByteArray bytes = content();
            const FileTypePtr plainText = FileTypes::TextPlain();
            for (const QString& root : roots) {
                const QString file = fileOn(root);
                // A plain text file, as it is made (a replacement takes its type again).
                if (platform::writeFileAtomically(file, bytes).ok() && plainText)
                    encodedecode::MacType(QFileInfo(file), plainText->MacType);
            }
        });
    });
    return true;
}

void KeepDrivesAwake::waitForWrites() { writes_.waitForFinished(); }

void KeepDrivesAwake::removeFiles() {
    // A write still under way could put a file back after its removal, so this blocks until the
    // worker is done, which a slow disk can prolong.
    waitForWrites();
    for (const QString& root : drives_()) {
        const QString file = fileOn(root);
        // Only the program's own file goes: a link or folder left under the name stays.
        const QFileInfo item(file);
        // isFile follows links and is true for a link to a file, hence the separate link test.
        if (item.isFile() && !item.isSymLink()) QFile::remove(file);
    }
}
