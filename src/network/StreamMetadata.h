#pragma once
// encodedecode.getStreamMetadata: what a Shoutcast or Icecast stream says it plays now,
// read from its in-band ICY metadata (asked with "Icy-MetaData: 1", found after every
// icy-metaint bytes) with short time-outs. The text is untrusted: control characters are
// removed and its length is bounded; callers escape it for their page or protocol.
#include <QByteArray>
#include <QString>

namespace network {

QString getStreamMetadata(const QString& url);

// The StreamTitle of one metadata block, cleaned; empty when it has none.
QString icyStreamTitle(const QByteArray& block);
// The now-playing text of a stream body read with ICY metadata every `metaint` bytes.
QString icyTitleFromBody(const QByteArray& body, int metaint);
// A remote text made safe to show and log: no control characters, at most 500 characters.
QString cleanRemoteText(const QString& text);

}  // namespace network
