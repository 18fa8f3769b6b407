#pragma once
// A strict reader of one HTTP/1.0 or 1.1 request head (request line and headers), fed the
// bytes as they arrive. Anything past the byte cap, a line without CRLF or LF, a request
// line that is not "METHOD TARGET HTTP/1.x", or a header without ":" ends it. Pure.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace network {

class HttpRequest {
  public:
    enum class State { Incomplete, Complete, TooLarge, Bad };
    static constexpr qsizetype kMaxHeadBytes = 8 * 1024;

    // Adds bytes; answers the state after them (Complete, TooLarge and Bad are final).
    State feed(const QByteArray& bytes);
    State state() const { return state_; }

    QString method() const { return method_; }
    // The target's path, percent-decoded as UTF-8 (Mac Roman where it is not UTF-8).
    QString path() const { return path_; }
    QString query() const { return query_; }
    // Header values by lower-case name.
    QByteArray header(const QByteArray& lowerName) const { return headers_.value(lowerName); }

  private:
    State parse();

    QByteArray buffer_;
    State state_ = State::Incomplete;
    QString method_, path_, query_;
    QMap<QByteArray, QByteArray> headers_;
};

// Percent-decoded request text: UTF-8, or Mac Roman when the bytes are not UTF-8.
QString decodeRequestText(const QByteArray& percentEncoded);

}  // namespace network
