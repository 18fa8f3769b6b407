#pragma once
// Keeping drives awake: while the preference is on, the main window's timer writes a small
// hidden file to the top of every mounted removable or external drive every 30 seconds, so
// that the disks a station plays from never spin down. Each write replaces the file whole
// and is synced to the disk (a link left under the name is replaced, never written
// through). A spun-down disk can take seconds to answer, so the writes run on a worker
// thread; a tick that comes while the last writes still run is skipped. A drive whose file
// cannot be written is passed over without a message.
//
// Every eligible drive is written, one external drive alone included (a single external disk
// is the usual case at a station).
#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <functional>

class KeepDrivesAwake {
  public:
    // The root folders of the drives to keep awake.
    using Drives = std::function<QStringList()>;
    explicit KeepDrivesAwake(Drives drives = defaultDrives());
    ~KeepDrivesAwake();
    KeepDrivesAwake(const KeepDrivesAwake&) = delete;
    KeepDrivesAwake& operator=(const KeepDrivesAwake&) = delete;

    // The mounted removable and external drives that the program may write to.
    static Drives defaultDrives();
    // The keep-awake file's name and content: 600 16-bit values of 65, 1200 bytes.
    static QString fileName();
    static QByteArray content();

    // One tick: starts writing the file to every drive, unless the last writes still run.
    // False when the tick was skipped for that reason.
    bool tick();
    // Waits until the writes of the last tick have ended.
    void waitForWrites();
    // Removes the keep-awake file from every drive (after the writes have ended).
    void removeFiles();

  private:
    Drives drives_;
    QFuture<void> writes_;
};
