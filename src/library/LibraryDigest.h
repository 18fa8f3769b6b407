#pragma once
// A digest of the database file's bytes, kept in memory to tell whether a save would write
// what the file already holds (the quit then leaves it alone). It is never stored and only
// compared within one run, so it need not be cryptographic: each 1 MiB piece of the bytes,
// counted from the start, is hashed twice with two seeds, and the digest is the pieces'
// hashes in order with the length. Fed in any slices, the same bytes give the same digest;
// the whole pieces of a large slice (or of a whole file) are hashed side by side.
#include <QByteArray>
#include <QByteArrayView>

class LibraryDigest {
  public:
    void addData(QByteArrayView bytes);
    // The digest of everything added (adding more afterwards starts no new digest).
    QByteArray result() const;

    static QByteArray of(QByteArrayView whole);

  private:
    static constexpr qsizetype kPiece = 1 << 20;
    static void hashPiece(char* out, QByteArrayView piece);
    // The hashes of `bytes` cut into pieces from its start (the last one may be short).
    static void appendPieces(QByteArray& out, QByteArrayView bytes);

    QByteArray pieces_;   // the finished pieces' hashes
    QByteArray partial_;  // the bytes of the piece not yet complete
    qint64 length_ = 0;
};
