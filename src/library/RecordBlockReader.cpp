#include "library/RecordBlockReader.h"

#include <algorithm>

#include "core/CatchAll.h"
#include "core/encodedecode_text.h"
#include "library/DatabaseFormat.h"
#include "library/zuDbData.h"

namespace {

// About 3,000 records of a typical library: large enough that handing a block over and
// waking its reader cost little beside reading it, small enough that few are held at once.
constexpr qsizetype kDefaultBlockBytes = 1024 * 1024;
// The blocks each reader gets at the least, when the file is small enough to be cut finer:
// as many as the ring of slots holds for it, so that no reader waits for a free slot early.
constexpr qsizetype kBlocksPerReader = 3;

}  // namespace

std::atomic<qsizetype>& RecordBlockReader::blockBytesSetting() {
    static std::atomic<qsizetype> bytes{0};
    return bytes;
}

qsizetype RecordBlockReader::blockBytes(qsizetype recordBytes, int threads) {
    const qsizetype setting = blockBytesSetting().load();
    if (setting > 0) return setting;
    const qsizetype share = recordBytes / (std::max(threads, 1) * kBlocksPerReader);
    return std::clamp(share, kMinBlockBytes, kDefaultBlockBytes);
}

QString RecordBlockReader::fieldText(QByteArrayView value, bool utf8) {
    return utf8 ? dbformat::utf8Text(value)
                : encodedecode::ZuGuessUTF8orMacRoman(value.toByteArray());
}

StagedField RecordBlockReader::stage(std::int64_t tag, QByteArrayView value,
                                     RepeatedTexts& repeated, bool utf8) {
    const auto text = [utf8](QByteArrayView v) { return fieldText(v, utf8); };
    StagedField f;
    f.tag = tag;
    f.raw = value;
    if (tag <= zuDbData::kColumnBound) {
        f.text = repeated.text(static_cast<int>(tag), value, text);
        return f;
    }
    switch (tag) {
        case dbformat::kUniqueID:
            f.text = text(value);
            f.hash = zuDbData::idHash(f.text);
            break;
        case dbformat::kPath:
            f.text = text(value);
            f.hash = zuDbData::pathHash(f.text);
            break;
        case dbformat::kExactPath:
            f.text = dbformat::exactLineText(value);
            f.hash = zuDbData::pathHash(f.text);
            break;
        case dbformat::kBitrate:
        case dbformat::kFade:
            f.number = dbformat::leadingInteger(value);
            break;
        case dbformat::kColorOverride:
            f.number = QByteArray(value.toByteArray()).trimmed().toLower() == "true";
            break;
        case dbformat::kColor:
            f.number = dbformat::colorFromText(QString::fromLatin1(value));
            break;
        case dbformat::kFileID:
            f.number = static_cast<std::int64_t>(dbformat::leadingUnsigned(value));
            break;
        default:
            // Rare tags, and those the loading thread alone may act on, keep only their bytes.
            if (dbformat::sortModeOfTag(tag) != 0) {
                f.number =
                    std::clamp<std::int64_t>(dbformat::leadingInteger(value), INT32_MIN, INT32_MAX);
            }
            break;
    }
    return f;
}

void RecordBlockReader::readBlock(QByteArrayView bytes, qsizetype from, qsizetype to,
                                  qsizetype recordDataStart, RepeatedTexts& repeated,
                                  StagedBlock& block) {
    block.fields.clear();
    block.groups.clear();
    const QByteArrayView part = bytes.first(to);
    // A field to a line at the most: with the line feeds counted, the list of a file's usual
    // line ends is made once at its size (a file of bare carriage returns grows it as read).
    block.fields.reserve(
        static_cast<std::size_t>(std::count(part.begin() + from, part.end(), '\n') + 1));
    StagedGroup group;
    bool lines = false;  // the group has lines
    qsizetype next = from;
    qsizetype lineStart = next;
    QByteArrayView line;
    while (dbformat::nextLine(part, next, line)) {
        lines = true;
        const std::int64_t tag = dbformat::lineTag(line);
        if (tag <= 0) {
            if (lineStart >= recordDataStart) group.strayBytes += next - lineStart;
        } else if (tag == dbformat::kEnd) {
            group.fieldEnd = block.fields.size();
            group.ended = true;
            block.groups.push_back(group);
            group = {};
            lines = false;
        } else {
            const StagedField& f =
                block.fields.emplace_back(stage(tag, dbformat::fieldValue(line), repeated, true));
            if (tag == dbformat::kPath) {
                group.pathHash = f.hash;
                group.hasPath = true;
            } else if (tag == dbformat::kUniqueID) {
                group.idHash = f.hash;
                group.hasID = true;
            }
        }
        lineStart = next;
    }
    if (lines) {
        group.fieldEnd = block.fields.size();
        block.groups.push_back(group);
    }
}

RecordBlockReader::RecordBlockReader(QByteArrayView bytes, qsizetype from,
                                     qsizetype recordDataStart, int threads)
    : bytes_(bytes), recordDataStart_(recordDataStart) {
    cutIntoBlocks(from, blockBytes(bytes.size() - from, threads));
    lanes_ =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1, blockCount());
    slots_.resize(std::min(blockCount(), lanes_ * std::size_t{kBlocksPerReader}));
    readers_.reserve(lanes_);
    for (std::size_t lane = 0; lane < lanes_; ++lane) {
        readers_.emplace_back(
            [this, lane] { catchAll("RecordBlockReader.readLane", [&] { readLane(lane); }); });
    }
}

RecordBlockReader::~RecordBlockReader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    doneChanged_.notify_all();
    for (std::thread& t : readers_) t.join();
}

// Each cut follows a record end line, found from a point about a block's size on; a cut is
// always a line start of the one-thread read, since it follows a line feed. The first block
// is a quarter of the others, so that the loading thread starts applying records sooner.
void RecordBlockReader::cutIntoBlocks(qsizetype from, qsizetype step) {
    starts_.push_back(from);
    qsizetype at = from;
    qsizetype size = std::max<qsizetype>(step / 4, 1);
    while (bytes_.size() - at > size) {
        const qsizetype feed = bytes_.indexOf('\n', at + size);
        size = step;
        if (feed < 0) break;
        qsizetype next = feed + 1;
        QByteArrayView line;
        qsizetype cut = -1;
        while (dbformat::nextLine(bytes_, next, line)) {
            if (dbformat::lineTag(line) == dbformat::kEnd) {
                cut = next;
                break;
            }
        }
        if (cut < 0 || cut >= bytes_.size()) break;
        starts_.push_back(cut);
        at = cut;
    }
    starts_.push_back(bytes_.size());
}

void RecordBlockReader::readLane(std::size_t lane) {
    if (readLaneBlocks(lane)) freeLaneSlots(lane);
}

bool RecordBlockReader::readLaneBlocks(std::size_t lane) {
    // The table goes when the lane's last block is read, while the loading thread still
    // applies the blocks.
    RepeatedTexts repeated;
    for (std::size_t k = lane; k < blockCount(); k += lanes_) {
        Slot& slot = slots_[k % slots_.size()];
        {
            // The slot is free once the loading thread is done with the block before in it.
            std::unique_lock lock(mutex_);
            doneChanged_.wait(lock, [&] { return stopping_ || k < done_ + slots_.size(); });
            if (stopping_) return false;
        }
        std::exception_ptr failure;
        try {
            readBlock(bytes_, starts_[k], starts_[k + 1], recordDataStart_, repeated, slot.block);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            slot.failure = failure;
            slot.readyBlock = k;
        }
        readyChanged_.notify_all();
        if (failure) return false;
    }
    return true;
}

// A slot's lists are freed by its lane as soon as the loading thread is done with the
// slot's last block, so that the loading thread does not free them all at its end.
void RecordBlockReader::freeLaneSlots(std::size_t lane) {
    for (std::size_t k = lane; k < blockCount(); k += lanes_) {
        if (k + slots_.size() < blockCount()) continue;  // the slot takes a later block
        {
            std::unique_lock lock(mutex_);
            doneChanged_.wait(lock, [&] { return stopping_ || k < done_; });
            if (k >= done_) return;
        }
        slots_[k % slots_.size()].block = StagedBlock{};
    }
}

StagedBlock* RecordBlockReader::next() {
    std::unique_lock lock(mutex_);
    if (holding_) {
        holding_ = false;
        ++done_;
        lock.unlock();
        doneChanged_.notify_all();
        lock.lock();
    }
    if (done_ >= blockCount()) return nullptr;
    const std::size_t k = done_;
    Slot& slot = slots_[k % slots_.size()];
    readyChanged_.wait(lock, [&] { return slot.readyBlock == k; });
    if (slot.failure) std::rethrow_exception(slot.failure);
    holding_ = true;
    return &slot.block;
}
