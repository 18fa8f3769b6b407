#pragma once
// The text encodings of playlist files and one decoder that keeps its state between the
// pieces it is given. A file declares UTF-16 by its byte-order mark; without one it is UTF-8
// when its bytes are valid UTF-8, else an 8-bit text of an older program: Windows-1252 for
// the M3U lists other players write, Mac Roman for everything else (playlists written by earlier
// versions of this program on macOS).
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <optional>

enum class PlaylistTextEncoding { Utf8, Utf16LE, Utf16BE, MacRoman, Windows1252 };

struct PlaylistEncodingChoice {
    PlaylistTextEncoding encoding = PlaylistTextEncoding::Utf8;
    int markLength = 0;  // bytes of the byte-order mark before the first line
};

// Decides the encoding of a whole file's bytes. `foreignList` says the file is an M3U list
// of another player (by its name or its "#EXTM3U" first line) for the 8-bit choice.
PlaylistEncodingChoice choosePlaylistEncoding(QByteArrayView bytes, bool foreignList);

// True for the 16-bit encodings, whose line ends are two bytes wide.
inline bool isUtf16(PlaylistTextEncoding e) {
    return e == PlaylistTextEncoding::Utf16LE || e == PlaylistTextEncoding::Utf16BE;
}

class PlaylistTextDecoder {
  public:
    explicit PlaylistTextDecoder(PlaylistTextEncoding encoding);
    // Decodes the next piece; a character cut at the end of one piece is completed by the
    // next. Invalid sequences become U+FFFD.
    QString decode(QByteArrayView bytes);
    // The same into `out`, whose room is used again when no one else shares it.
    void decodeInto(QByteArrayView bytes, QString& out);
    PlaylistTextEncoding encoding() const { return encoding_; }

  private:
    PlaylistTextEncoding encoding_;
    std::optional<QStringDecoder> unicode_;
};
