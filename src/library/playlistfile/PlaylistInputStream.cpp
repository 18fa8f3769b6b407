#include "library/playlistfile/PlaylistInputStream.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

bool isHeaderLine(const QString& line) {
    if (!line.contains(u'\t')) return false;
    const auto has = [&](const char* word) {
        return line.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    return has("Location") || has("UniqueID") || (has("Name") && has("Artist"));
}

bool looksLikeM3U(const QString& name, QByteArrayView bytes) {
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.compare(QLatin1String("m3u"), Qt::CaseInsensitive) == 0) return true;
    return QByteArrayView(bytes).startsWith("#EXTM3U");
}

void chopBlanks(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    text.truncate(end);
}

}  // namespace

bool PlaylistInputStream::open(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral(
                     "The Playlist \u201C%1\u201D can\u2019t be opened becuase of a read error "
                     "(check permissions).")
                     .arg(name);
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        error_ =
            QStringLiteral("The Playlist \u201C%1\u201D is too large to be a playlist.").arg(name);
        return false;
    }
    return openBytes(file.readAll(), name);
}

bool PlaylistInputStream::openBytes(QByteArray bytes, const QString& name) {
    close();
    error_.clear();
    header_.clear();
    fieldOrder_.clear();
    bytes_ = std::move(bytes);
    const PlaylistEncodingChoice choice =
        choosePlaylistEncoding(bytes_, looksLikeM3U(name, bytes_));
    encoding_ = choice.encoding;
    decoder_.emplace(encoding_);
    dataStart_ = pos_ = choice.markLength;
    tabbedFormat_ = UTF16();

    QByteArrayView first;
    const QString firstLine = nextLineBytes(first) ? decodeLine(first) : QString();
    if (const QString refused = refusedFormat(firstLine, bytes_); !refused.isEmpty()) {
        error_ = QStringLiteral(
                     "The Playlist \u201C%1\u201D is a %2 playlist, which Kelvara does not read. "
                     "Save it as an M3U playlist in the program that made it.")
                     .arg(name, refused);
        close();
        return false;
    }
    if (firstLine.contains(u'\t')) tabbedFormat_ = true;
    if (isHeaderLine(firstLine)) {
        header_ = firstLine;
        const QStringList fields = firstLine.split(u'\t');
        for (int i = 0; i < fields.size(); ++i) fieldOrder_.insert(fields[i].toCaseFolded(), i + 1);
    } else {
        pos_ = dataStart_;  // the first line is read again as data
        decoder_.emplace(encoding_);
    }
    atEnd_ = false;
    return true;
}

QString PlaylistInputStream::readLine() {
    QString text;
    readLineInto(text);
    return text;
}

bool PlaylistInputStream::readLineInto(QString& text) {
    QByteArrayView line;
    if (!nextLineBytes(line)) {
        atEnd_ = true;
        text.truncate(0);
        return false;
    }
    decodeLineInto(line, text);
    atEnd_ = pos_ >= bytes_.size();
    if (!UTF16()) chopBlanks(text);
    return true;
}

// The header and its column map stay readable after the close.
void PlaylistInputStream::close() {
    bytes_.clear();
    pos_ = dataStart_ = 0;
    atEnd_ = false;
}

qsizetype PlaylistInputStream::linesLeft() const {
    const char* at = bytes_.constData() + pos_;
    const char* const end = bytes_.constData() + bytes_.size();
    qsizetype lines = 0;
    while (at < end) {
        ++lines;
        const void* lf = std::memchr(at, '\n', static_cast<size_t>(end - at));
        if (!lf) break;
        at = static_cast<const char*>(lf) + 1;
    }
    return lines;
}

int PlaylistInputStream::column(const QString& name, int fallback) const {
    return fieldOrder_.value(name.toCaseFolded(), fallback);
}

bool PlaylistInputStream::nextLineBytes(QByteArrayView& line) {
    const qsizetype size = bytes_.size();
    if (pos_ >= size) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.constData());
    const qsizetype end = UTF16() ? utf16LineEnd(b, size) : byteLineEnd(b, size);
    lineOffset_ = pos_;
    line = QByteArrayView(bytes_).sliced(pos_, end - pos_);
    pos_ = std::min(pastLineEnd(b, size, end), size);
    return true;
}

// The first CR or LF byte from pos_, or the size.
qsizetype PlaylistInputStream::byteLineEnd(const unsigned char* b, qsizetype size) const {
    const auto* from = b + pos_;
    const auto* lf = static_cast<const unsigned char*>(std::memchr(from, '\n', size - pos_));
    const qsizetype span = lf ? lf - from : size - pos_;
    const auto* cr = static_cast<const unsigned char*>(std::memchr(from, '\r', span));
    return pos_ + (cr ? cr - from : span);
}

// The first CR or LF code unit from pos_ (a dangling odd byte ends no line), or the size.
qsizetype PlaylistInputStream::utf16LineEnd(const unsigned char* b, qsizetype size) const {
    const int high = encoding_ == PlaylistTextEncoding::Utf16BE ? 0 : 1;
    for (qsizetype i = pos_; i + 1 < size; i += 2) {
        const unsigned char low = b[i + 1 - high];
        if (b[i + high] == 0 && (low == '\r' || low == '\n')) return i;
    }
    return size;
}

// Where the next line starts after the line end at `end`: CR LF is one end.
qsizetype PlaylistInputStream::pastLineEnd(const unsigned char* b, qsizetype size,
                                           qsizetype end) const {
    if (end >= size) return end;
    const int unit = UTF16() ? 2 : 1;
    const int low = unit == 2 && encoding_ == PlaylistTextEncoding::Utf16LE ? 0 : unit - 1;
    const int high = unit == 2 ? 1 - low : 0;
    const bool cr = b[end + low] == '\r';
    qsizetype next = end + unit;
    if (cr && next + unit - 1 < size && b[next + low] == '\n' && (unit == 1 || b[next + high] == 0))
        next += unit;
    return next;
}

QString PlaylistInputStream::decodeLine(QByteArrayView bytes) {
    QString text;
    decodeLineInto(bytes, text);
    return text;
}

void PlaylistInputStream::decodeLineInto(QByteArrayView bytes, QString& text) {
    // Lines are cut at whole characters, so the decoder holds nothing over from one line to
    // the next; only a UTF-16 file cut after an odd byte leaves half a code unit.
    const bool oddByte = UTF16() && bytes.size() % 2 != 0;
    decoder_->decodeInto(oddByte ? bytes.chopped(1) : bytes, text);
    if (oddByte) text.append(QChar::ReplacementCharacter);
    if (UTF16()) {
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0) text.remove(nul, 1);
    }
}

QString PlaylistInputStream::refusedFormat(const QString& firstLine, QByteArrayView bytes) {
    const QString t = firstLine.trimmed();
    if (t.compare(QLatin1String("[playlist]"), Qt::CaseInsensitive) == 0) return "PLS";
    if (!t.startsWith(u'<')) return {};
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
    if (head.toByteArray().toLower().contains("xspf.org")) return "XSPF";
    if (t.startsWith(QLatin1String("<asx"), Qt::CaseInsensitive)) return "ASX";
    if (t.startsWith(QLatin1String("<?wpl"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("<smil"), Qt::CaseInsensitive)) {
        return "WPL";
    }
    if (t.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) return "XML";
    return {};
}
