#pragma once
// File IDs of files (inode numbers): read one, and find a file by its ID on a volume.
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <functional>

namespace encodedecode {

// The file's ID; 0 for none, a missing file, an empty volume name, or a volume without
// usable IDs (FAT, exFAT). Whether a volume has usable IDs is tested once per volume name
// (ignoring case) and remembered for the run.
std::uint64_t ZuGetFileID(const QFileInfo& file);

// The file that has this ID on the volume of `volume` (callers pass the volume itself), or
// none. IDs not above 0 as signed 64-bit numbers give none without a look-up. The caller
// checks what comes back (name, extension, folder, trash).
QFileInfo ZuResolveFileID(const QFileInfo& volume, std::uint64_t id);

// Replaces the per-volume test (given the volume's mount point; true = IDs usable) and
// forgets the remembered answers; nullptr restores the real test. For tests.
void setFileIdVolumeProbeForTesting(std::function<bool(const QString& mountPoint)> probe);

}  // namespace encodedecode
