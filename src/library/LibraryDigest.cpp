/*
 * Turns a stream of bytes into a list of per-piece hashes followed by the total length. addData
 * holds bytes back until they fill a piece, so the cuts depend only on the offset in the stream;
 * result hashes the held-back rest as a short last piece, just as of does for a buffer it has
 * whole.
 */
#include "library/LibraryDigest.h"

#include <QHash>
#include <algorithm>
#include <cstring>

#include "core/ParallelChunks.h"

namespace {

constexpr size_t kSeedA = 0x243F6A8885A308D3ull;
constexpr size_t kSeedB = 0x13198A2E03707344ull;
constexpr qsizetype kPieceHash = 2 * sizeof(size_t);

void appendLength(QByteArray& out, qint64 length) {
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
}

}  // namespace

void LibraryDigest::hashPiece(char* out, QByteArrayView piece) {
    const size_t a = qHashBits(piece.data(), static_cast<size_t>(piece.size()), kSeedA);
    const size_t b = qHashBits(piece.data(), static_cast<size_t>(piece.size()), kSeedB);
    std::memcpy(out, &a, sizeof a);
    std::memcpy(out + sizeof a, &b, sizeof b);
}

void LibraryDigest::appendPieces(QByteArray& out, QByteArrayView bytes) {
    // Rounds up: 2.5 MiB makes three pieces, and no bytes make none, so an empty remainder adds no
    // hash.
    const qsizetype count = (bytes.size() + kPiece - 1) / kPiece;
    const qsizetype at = out.size();
    out.resize(at + count * kPieceHash);
    // Taken only after the resize, which may move the buffer.
    char* hashes = out.data() + at;
    // A piece's hash lands in its own slot, so the pieces are hashed side by side.
    parallel::forChunks(
        "LibraryDigest", static_cast<std::size_t>(count),
        [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) {
                const qsizetype start = static_cast<qsizetype>(k) * kPiece;
                hashPiece(hashes + static_cast<qsizetype>(k) * kPieceHash,
                          bytes.sliced(start, std::min(kPiece, bytes.size() - start)));
            }
        },
        2);
}

void LibraryDigest::addData(QByteArrayView bytes) {
    length_ += bytes.size();
    if (!partial_.isEmpty()) {
        const qsizetype take = std::min(bytes.size(), kPiece - partial_.size());
        partial_.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (partial_.size() < kPiece) return;
        appendPieces(pieces_, partial_);
        partial_.truncate(0);
    }
    // Nothing is pending from here on. If 0.5 MiB was pending, a 2 MiB slice first completed that
    // piece; it now yields one whole piece, and its last 0.5 MiB is kept.
    const qsizetype whole = bytes.size() / kPiece * kPiece;
    appendPieces(pieces_, bytes.first(whole));
    partial_.append(bytes.sliced(whole));
}

QByteArray LibraryDigest::result() const {
    QByteArray out = pieces_;
    appendPieces(out, partial_);
    appendLength(out, length_);
    return out;
}

QByteArray LibraryDigest::of(QByteArrayView whole) {
    QByteArray out;
    appendPieces(out, whole);
    appendLength(out, whole.size());
    return out;
}
