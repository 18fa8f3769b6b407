/*
 * Reads and assigns the two codes of a file, converting between text and a 32-bit number. Both
 * setters run through assign, which changes one code in the file's Finder information and writes
 * the whole back. The getters treat a missing file differently: MacType throws within catchAll,
 * while MacCreator returns a fixed text.
 */
#include "core/encodedecode_typecodes.h"

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "platform/files/FinderInfo.h"

namespace encodedecode {
namespace {

bool isNone(const QFileInfo& file) { return file.filePath().isEmpty(); }

enum class Code { Type, Creator };

// The information is read first so that the code not chosen by `which` is written back as it was.
void assign(const QFileInfo& file, const QString& text, Code which, const char* name) {
    catchAll(name, [&] {
        if (isNone(file)) throw NilObjectException(QStringLiteral("no file"));
        const QString path = file.absoluteFilePath();
        auto info = platform::readFinderInfo(path);
        if (!info) return;  // missing or unreadable: the file keeps what it has
        const std::uint32_t code = codeFromText(text);
        const std::uint32_t old = which == Code::Type ? info->type() : info->creator();
        // An unchanged code causes no write to the file.
        if (code == old) return;
        if (which == Code::Type)
            info->setType(code);
        else
            info->setCreator(code);
        // A refusal (read-only file, volume without room) passes silently.
        platform::writeFinderInfo(path, *info);
    });
}

}  // namespace

std::uint32_t codeFromText(const QString& code) {
    if (code.isEmpty()) return 0;
    // Longer texts are cut to four bytes and shorter ones filled up: "ab" becomes "ab" and two
    // spaces.
    QByteArray bytes = code.toLatin1().left(4);
    while (bytes.size() < 4) bytes.append(' ');
    // "TEXT" gives 0x54455854. The step through uint8_t matters where char is signed: a byte above
    // 0x7F would otherwise spread ones into the higher bytes.
    return (std::uint32_t(std::uint8_t(bytes[0])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[2])) << 8) | std::uint32_t(std::uint8_t(bytes[3]));
}

QString textFromCode(std::uint32_t code) {
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    // The explicit length keeps zero bytes, which would otherwise end the text.
    return QString::fromLatin1(bytes, 4);
}

QString MacType(const QFileInfo& file) {
    return catchAll("encodedecode.MacType", [&] {
        if (isNone(file)) throw NilObjectException(QStringLiteral("no file"));
        const auto info = platform::readFinderInfo(file.absoluteFilePath());
        if (!info || info->type() == 0) return QString();
        return textFromCode(info->type());
    });
}

void MacType(const QFileInfo& file, const QString& code) {
    assign(file, code, Code::Type, "encodedecode.MacType");
}

QString MacCreator(const QFileInfo& file) {
    if (isNone(file)) return QStringLiteral("????");
    const auto info = platform::readFinderInfo(file.absoluteFilePath());
    if (!info) return QStringLiteral("????");
    return textFromCode(info->creator());
}

void MacCreator(const QFileInfo& file, const QString& code) {
    assign(file, code, Code::Creator, "encodedecode.MacCreator");
}

void setTypeAndCreator(const QFileInfo& file, const char* type, const char* creator) {
    // Two full passes of assign, one after the other, so the second reads the type just written
    // and keeps it.
    MacType(file, QString::fromLatin1(type));
    MacCreator(file, QString::fromLatin1(creator));
}

}  // namespace encodedecode
