#pragma once
// The records of a large library database file read on a few threads. The file's records are
// cut after record end lines into blocks; reader threads turn each block's lines into staged
// values (decoded texts, numbers) and the loading thread takes the blocks back in file
// order, so that it alone changes the store, the indexes and the seams, record by record
// exactly as a one-thread read would. Only a block's texts and numbers are made early: what
// depends on the records before it (slots, indexes, duplicates, hot keys) waits for the
// loading thread.
//
// A reader thread keeps one table of repeated column texts for all its blocks, so that the
// records of a station's few artists and albums still share their texts.
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "library/RepeatedTexts.h"

// One field line: its tag, its value's bytes (a view into the file's bytes) and, for the
// tags the reader prepares, the value as the store takes it; a path or unique ID comes with
// the hash its index files it under.
struct StagedField {
    std::int64_t tag = 0;
    QByteArrayView raw;
    QString text;
    std::int64_t number = 0;
    std::size_t hash = 0;
};

// The lines from one record end to the next: its fields end before `fieldEnd` in the
// block's list; `strayBytes` counts its lines without a tag that lie past the header.
// The hashes of its last path and ID let the loading thread fetch their index slots a few
// records ahead.
struct StagedGroup {
    std::size_t fieldEnd = 0;
    qsizetype strayBytes = 0;
    std::size_t pathHash = 0;
    std::size_t idHash = 0;
    bool hasPath = false;
    bool hasID = false;
    bool ended = false;  // false only for lines after the last end line
};

struct StagedBlock {
    std::vector<StagedField> fields;
    std::vector<StagedGroup> groups;
};

class RecordBlockReader {
  public:
    // The bytes a block holds about (it ends at the first record end after it); a test sets
    // a small size to cut a small file into many blocks. 0 for the default.
    static std::atomic<qsizetype>& blockBytesSetting();
    // The block size for `recordBytes` of records read on `threads` readers: about a megabyte,
    // but a smaller file is cut finer, so that each reader still gets a few blocks to read
    // while the loading thread applies the ones before; never below kMinBlockBytes.
    static qsizetype blockBytes(qsizetype recordBytes, int threads);
    // Below this a block's hand-over and its reader's start cost more than reading it: a
    // file under four such blocks (about 1,500 records) stays on the loading thread.
    static constexpr qsizetype kMinBlockBytes = 128 * 1024;

    // Reads bytes[from, end) on `threads` reader threads; lines starting before
    // `recordDataStart` are header lines, never stray bytes.
    RecordBlockReader(QByteArrayView bytes, qsizetype from, qsizetype recordDataStart, int threads);
    // Stops the readers (a load given up before its end) and waits for them.
    ~RecordBlockReader();
    RecordBlockReader(const RecordBlockReader&) = delete;
    RecordBlockReader& operator=(const RecordBlockReader&) = delete;

    // The next block in file order, waited for; null after the last. The block stays the
    // caller's to read (and move values out of) until the next call. A reader's failure is
    // thrown here, on the loading thread.
    StagedBlock* next();

    // A field line's value made ready for the store: column texts (shared through
    // `repeated`), IDs and paths decoded (as UTF-8, or guessed when the file names no
    // encoding), numbers read; the other tags keep only their bytes.
    static StagedField stage(std::int64_t tag, QByteArrayView value, RepeatedTexts& repeated,
                             bool utf8);
    // A field's text: UTF-8, or guessed when the file names no encoding.
    static QString fieldText(QByteArrayView value, bool utf8);

  private:
    // Reads the lines of bytes[from, to); the work of a reader thread.
    static void readBlock(QByteArrayView bytes, qsizetype from, qsizetype to,
                          qsizetype recordDataStart, RepeatedTexts& repeated, StagedBlock& block);

    // The blocks in reading are kept in a ring of slots, block k in slot k % slots; a slot's
    // lists keep their room from block to block, so that reading ahead costs no new memory.
    struct Slot {
        StagedBlock block;
        std::exception_ptr failure;
        std::size_t readyBlock = SIZE_MAX;  // the block the slot holds, read whole
    };

    void cutIntoBlocks(qsizetype from, qsizetype step);
    void readLane(std::size_t lane);
    // Reads the lane's blocks; false when it stopped early.
    bool readLaneBlocks(std::size_t lane);
    void freeLaneSlots(std::size_t lane);
    std::size_t blockCount() const { return starts_.size() - 1; }

    QByteArrayView bytes_;
    qsizetype recordDataStart_ = 0;
    std::vector<qsizetype> starts_;  // block k is [starts_[k], starts_[k + 1])
    std::vector<Slot> slots_;
    std::size_t lanes_ = 1;

    std::mutex mutex_;
    std::condition_variable readyChanged_;
    std::condition_variable doneChanged_;
    std::size_t done_ = 0;  // blocks the loading thread has finished with
    bool holding_ = false;  // the loading thread holds block done_
    bool stopping_ = false;
    std::vector<std::thread> readers_;
};
