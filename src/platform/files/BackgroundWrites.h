#pragma once
// Disk work done on a thread of its own, for the main thread. On a busy disk one flush, one
// create or one rename can take a second or more (the filesystem's journal waits for every
// other program's pending writes), and the main thread steps the decks' fades and runs their
// segues: it hands the work over here and goes on. The work is done in the order it was
// handed over; a write of a file, or its flush, handed over again before the first began is
// done once, with the newest bytes (and each caller told). What is still waiting when the
// program ends is done before it exits.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/files/FileWriting.h"

namespace platform {

// True on the application's main thread (false where no application runs).
bool onMainThread();

// Writes `bytes` as the whole of `path` (writeFileAtomically, synced) on the writing thread,
// then calls `done` with the outcome on the main thread. Where no application runs, the
// write is made before the call returns.
void writeFileLater(const QString& path, const QByteArray& bytes,
                    std::function<void(const WriteResult&)> done = {});

// Flushes the file at `path` and the folder holding it to the disk, on the writing thread.
void flushLater(const QByteArray& path);

// Waits until everything handed over so far has been done.
void waitForBackgroundWrites();

}  // namespace platform
