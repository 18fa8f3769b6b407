#pragma once
// Appends the lines of a run of records to a QByteArray through a pointer: the formatter
// writes many short pieces, and QByteArray's own append checks and grows at each. The array
// is sized ahead of the bytes written, in large steps, and trimmed to them at the end.
#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace libraryfile {

class LineWriter {
  public:
    explicit LineWriter(QByteArray& out) : out_(out), used_(out.size()) {
        out_.resize(std::max(out_.capacity(), used_));  // the room the array has already
        base_ = out_.data();
        capacity_ = out_.size();
    }
    ~LineWriter() { out_.truncate(used_); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Room for at least `n` more bytes at the pointer returned; commit() keeps those written.
    char* room(qsizetype n) {
        if (capacity_ - used_ < n) grow(n);
        return base_ + used_;
    }
    void commit(const char* end) { used_ = end - base_; }
    void put(char c) {
        *room(1) = c;
        ++used_;
    }
    void put(QByteArrayView bytes) {
        std::memcpy(room(bytes.size()), bytes.data(), static_cast<size_t>(bytes.size()));
        used_ += bytes.size();
    }
    qsizetype size() const { return used_; }
    void truncate(qsizetype size) { used_ = size; }

  private:
    void grow(qsizetype n) {
        out_.resize(std::max(used_ + n, 2 * capacity_ + 4096));
        base_ = out_.data();
        capacity_ = out_.size();
    }

    QByteArray& out_;
    qsizetype used_;
    char* base_ = nullptr;
    qsizetype capacity_ = 0;
};

}  // namespace libraryfile
