/*
 * Serves bounded reads to the tag readers through one interface with two backings: an opened file,
 * and a view of bytes already in memory. Both clamp a request to the source's size before touching
 * data, so callers may pass lengths taken straight from a tag. The file backing also keeps a
 * window of recently read bytes, which makes its read change state. The endian helpers work on the
 * returned bytes and treat missing ones as 0, so callers that must detect truncation check the
 * length first.
 */
#include "library/tags/ByteSource.h"

#include <algorithm>

#include "core/RuntimeException.h"

namespace ReadTagsMod {
namespace {

// Small reads (atom and block heads, short values) are served from a window of the file
// read in one go, so that a walk over many heads costs a few reads instead of one seek and
// read each; larger reads go straight to the file.
class FileSource final : public ByteSource {
  public:
    explicit FileSource(const QString& path) : file_(path) {}
    bool open() {
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
        size_ = file_.size();
        return true;
    }
    qint64 size() const override { return size_; }
    QByteArray read(qint64 pos, qint64 n) override {
        if (n <= 0 || pos < 0 || pos >= size_) return {};
        // Clamping comes before the size test, so a large request near the end of the file can
        // still be served from the window.
        n = std::min(n, size_ - pos);
        if (n <= kSmallRead) {
            // With a window of 32768 bytes from 0, a read of 8 at 32764 ends at 32772, so the
            // window is refilled from 32764.
            if (pos < windowPos_ || pos + n > windowPos_ + window_.size())
                fillWindow(pos, std::min(kWindowBytes, size_ - pos));
            // A file cut short since it was opened gives fewer bytes.
            const qint64 have = windowPos_ + window_.size() - pos;
            if (have <= 0) return {};
            return QByteArray(window_.constData() + (pos - windowPos_), std::min(n, have));
        }
        return readFile(pos, n);
    }

  private:
    static constexpr qint64 kSmallRead = 1024;
    static constexpr qint64 kWindowBytes = 32 * 1024;

    QByteArray readFile(qint64 pos, qint64 n) {
        if (!file_.seek(pos)) throw IOException(QStringLiteral("seek failed: ") + file_.fileName());
        QByteArray bytes = file_.read(n);
        // An empty result without a device error is returned as a short read, not thrown.
        if (bytes.isNull() && file_.error() != QFileDevice::NoError)
            throw IOException(file_.errorString());
        return bytes;
    }

    void fillWindow(qint64 pos, qint64 n) {
        // Emptied before the read: if readFile throws, no old bytes are left under the new
        // windowPos_.
        window_.clear();
        windowPos_ = pos;
        window_ = readFile(pos, n);
    }

    QFile file_;
    qint64 size_ = 0;
    QByteArray window_;
    qint64 windowPos_ = 0;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(QByteArrayView data) : data_(data) {}
    qint64 size() const override { return data_.size(); }
    QByteArray read(qint64 pos, qint64 n) override {
        if (n <= 0 || pos < 0 || pos >= data_.size()) return {};
        n = std::min(n, data_.size() - pos);
        return data_.sliced(pos, n).toByteArray();
    }

  private:
    QByteArrayView data_;
};

// Two bytes 12 34 thus read through be32 as 0x12340000.
inline quint8 byteAt(QByteArrayView data, qint64 i) {
    return (i >= 0 && i < data.size()) ? static_cast<quint8>(data[i]) : 0;
}

}  // namespace

std::unique_ptr<ByteSource> openFileSource(const QString& path) {
    auto source = std::make_unique<FileSource>(path);
    if (path.isEmpty() || !source->open()) return nullptr;
    return source;
}

std::unique_ptr<ByteSource> memorySource(QByteArrayView data) {
    return std::make_unique<MemorySource>(data);
}

quint32 be32(QByteArrayView data, qint64 offset) {
    return (quint32(byteAt(data, offset)) << 24) | (quint32(byteAt(data, offset + 1)) << 16) |
           (quint32(byteAt(data, offset + 2)) << 8) | quint32(byteAt(data, offset + 3));
}

quint64 be64(QByteArrayView data, qint64 offset) {
    return (quint64(be32(data, offset)) << 32) | be32(data, offset + 4);
}

quint32 le32(QByteArrayView data, qint64 offset) {
    return quint32(byteAt(data, offset)) | (quint32(byteAt(data, offset + 1)) << 8) |
           (quint32(byteAt(data, offset + 2)) << 16) | (quint32(byteAt(data, offset + 3)) << 24);
}

}  // namespace ReadTagsMod
