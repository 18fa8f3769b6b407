#pragma once
// The receive buffer of one sender of the trigger inputs (TriggerBuffers keeps one a sender):
// it keeps the last 1024 bytes, and a match cuts it so that one arrival is acted on once. The
// awaited text is compared byte for byte (letter case counts); an empty text is never found.
#include <QByteArray>
#include <optional>

namespace triggers {

class TriggerBuffer {
  public:
    static constexpr qsizetype kCapacity = 1024;

    void append(const QByteArray& bytes) { bytes_ += bytes; }
    // Keeps only the last kCapacity bytes.
    void cap();
    const QByteArray& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

    // On a match the buffer keeps only what follows the first occurrence (of the awaited
    // text and one more line end, when that occurs, else of the awaited text) up to its
    // next occurrence: what came before goes, and so does a repeat.
    bool takeMatch(const QByteArray& awaited, const QByteArray& lineEnd);
    // The first complete line (before the first line end), dropped with its line end; none
    // when the buffer holds no line end or the line end is empty.
    std::optional<QByteArray> takeFirstLine(const QByteArray& lineEnd);
    QByteArray last(qsizetype n) const { return bytes_.right(n); }

  private:
    void cutAfter(const QByteArray& found);
    QByteArray bytes_;
};

}  // namespace triggers
