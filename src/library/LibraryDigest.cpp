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

void LibraryDigest::appendPiece(QByteArray& out, QByteArrayView piece) {
    const size_t a = qHashBits(piece.data(), static_cast<size_t>(piece.size()), kSeedA);
    const size_t b = qHashBits(piece.data(), static_cast<size_t>(piece.size()), kSeedB);
    out.append(reinterpret_cast<const char*>(&a), sizeof a);
    out.append(reinterpret_cast<const char*>(&b), sizeof b);
}

void LibraryDigest::addData(QByteArrayView bytes) {
    length_ += bytes.size();
    if (!partial_.isEmpty()) {
        const qsizetype take = std::min(bytes.size(), kPiece - partial_.size());
        partial_.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (partial_.size() < kPiece) return;
        appendPiece(pieces_, partial_);
        partial_.truncate(0);
    }
    while (bytes.size() >= kPiece) {
        appendPiece(pieces_, bytes.first(kPiece));
        bytes = bytes.sliced(kPiece);
    }
    partial_.append(bytes);
}

QByteArray LibraryDigest::result() const {
    QByteArray out = pieces_;
    if (!partial_.isEmpty()) appendPiece(out, partial_);
    appendLength(out, length_);
    return out;
}

QByteArray LibraryDigest::of(QByteArrayView whole) {
    const qsizetype count = (whole.size() + kPiece - 1) / kPiece;
    QByteArray out(count * kPieceHash, Qt::Uninitialized);
    parallel::forChunks(
        "LibraryDigest.of", static_cast<std::size_t>(count),
        [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) {
                QByteArray one;
                const qsizetype at = static_cast<qsizetype>(k) * kPiece;
                appendPiece(one, whole.sliced(at, std::min(kPiece, whole.size() - at)));
                std::memcpy(out.data() + static_cast<qsizetype>(k) * kPieceHash, one.constData(),
                            kPieceHash);
            }
        },
        8);
    appendLength(out, whole.size());
    return out;
}
