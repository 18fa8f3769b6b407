#pragma once
// Which volumes and folders volume-wide work may use, and the mounted volume of a path.
#include <QFileInfo>
#include <QString>

namespace encodedecode {

// True when the item exists and is neither a system, snapshot or backup location nor
// (by flag) on a network volume or an optical disc.
bool isAllowedVolume(const QFileInfo& item, bool refuseNetwork, bool refuseOptical);

// The root folder of the mounted volume that the path's "vol" part names, or none (also
// for an empty path). A mounted network volume (SMB/CIFS, NFS) has its server address
// remembered, for MountServer: for the run, and across runs in setting 3465 of the user
// defaults (the address only, never a login). Failures are reported as
// "encodedecode.isVolumeMounted".
QFileInfo isVolumeMounted(const QString& path);

// Asks the desktop's mount service to mount the path's server volume again: the server and
// share come from the address remembered for the volume, the account and password from the
// desktop keyring (a secret "account:password" under the attributes application=kelvara,
// purpose=server-volume, server=<server>). True when the service accepted the mount (it may
// still be under way: the volume appears once it is mounted; callers wait up to 3 s for it,
// the main thread only at start-up for the data folder); otherwise false with the
// explanation of what happened. Asked again for a mount that failed meanwhile, it answers
// with the service's error. It waits for the keyring (the session bus): the main thread calls
// it only at start-up, for the data folder, and otherwise MountServerInBackground.
bool MountServer(const QString& path, QString& explanation);
// MountServer on a worker thread, for the main thread, which never waits for the keyring or
// the mount: the volume appears once it is mounted, and the next look finds its files. A
// volume whose mount is still being asked for is not asked for again meanwhile.
void MountServerInBackground(const QString& path);

// The remembered address of a volume (empty: none): with the user defaults open the one they
// keep, else the one seen in this run. And the server and share an address names.
QString rememberedServerURL(const QString& volumeName);
void rememberServerURL(const QString& volumeName, const QString& url);
// Forgets the addresses seen in this run, as at program start (the stored ones stay). For
// tests that start the program twice in one process.
void forgetSeenServerURLs();
QString serverOfURL(const QString& url);
QString shareOfURL(const QString& url, const QString& volumeName);
// The address a mount-table entry of a network file system stands for ("//srv/share" of
// CIFS becomes "smb://srv/share"); empty for other file systems.
QString serverURLOfMount(const QString& fsType, const QString& source);

}  // namespace encodedecode
