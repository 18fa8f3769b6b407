#pragma once
// Bounded random access to the bytes of a file or of a buffer, for the tag readers: a read
// never goes outside the source, and asks for no more memory than the source holds.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <memory>

namespace ReadTagsMod {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Up to `n` bytes from `pos`: fewer at the end, none outside the source or for n <= 0.
    // Throws IOException when the device reports a read error.
    virtual QByteArray read(qint64 pos, qint64 n) = 0;
};

// A file opened for reading; null when it cannot be opened.
std::unique_ptr<ByteSource> openFileSource(const QString& path);
// A view of bytes that outlive the source.
std::unique_ptr<ByteSource> memorySource(QByteArrayView data);

// Big- and little-endian numbers at `offset` of `data`; 0 for bytes outside it.
quint32 be32(QByteArrayView data, qint64 offset);
quint64 be64(QByteArrayView data, qint64 offset);
quint32 le32(QByteArrayView data, qint64 offset);

}  // namespace ReadTagsMod
