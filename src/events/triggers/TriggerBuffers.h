#pragma once
// The receive buffers of the trigger inputs, one for each sender: the serial port, each TCP
// connection and each datagram sender (its address and port). An awaited text is found only
// in the buffer of a sender that sent it whole, so pieces from two senders never make up a
// trigger. Each buffer keeps its last 1024 bytes, and at most kMaxSenders are kept: past that
// the buffer of the sender heard from least recently goes.
#include <QByteArray>
#include <QString>
#include <vector>

#include "events/triggers/TriggerBuffer.h"

namespace triggers {

// The name the serial port's bytes are kept under.
inline const QString kSerialSender = QStringLiteral("serial");

class TriggerBuffers {
  public:
    static constexpr int kMaxSenders = 64;

    // Appends what one sender sent to that sender's buffer, keeping its last bytes.
    void append(const QString& sender, const QByteArray& bytes);
    // Looks for the awaited text in every sender's buffer; each buffer that holds it is cut
    // as TriggerBuffer::takeMatch cuts, so one check acts once however many senders sent it.
    bool takeMatch(const QByteArray& awaited, const QByteArray& lineEnd);
    // The buffer of the sender heard from last; null before anything arrived.
    TriggerBuffer* lastHeard();
    // No bytes held for any sender.
    bool isEmpty() const;
    // Everything held, the sender heard from least recently first.
    QByteArray held() const;

  private:
    struct Sender {
        QString name;
        TriggerBuffer buffer;
    };
    std::vector<Sender> senders_;  // the one heard from last at the back
};

}  // namespace triggers
