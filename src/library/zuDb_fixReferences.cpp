// Rewriting saved events lists and playlists after a category, track or playlist got a new
// name. A reference is a prefix and the name, followed by a tab or the end of the line; only
// lines holding one change, and every other byte of a file (its line ends, its lines in
// other encodings) stays as it was. A file is replaced whole and atomically, so a failure
// leaves the old file in place; a file that cannot be read is passed over, and one that names
// the old name but cannot be written (a locked file, a read-only folder, a full disk) is told
// in the report window, since its events or loads now name something that is gone.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "library/LibraryScanUi.h"
#include "library/zuDb.h"
#include "platform/files/FileWriting.h"

namespace {

bool equalsCI(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One line of a file: its bytes and its own line end (empty for a last line without one).
struct Line {
    QByteArray text;
    QByteArray end;
};

// Lines end at LF, CR LF or CR, as a text stream reads them.
std::vector<Line> splitLines(const QByteArray& bytes) {
    std::vector<Line> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r') continue;
        const qsizetype endLength = (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ? 2 : 1;
        lines.push_back({bytes.mid(start, i - start), bytes.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < n) lines.push_back({bytes.mid(start), QByteArray()});
    return lines;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

qsizetype indexOfAsciiCI(const QByteArray& haystack, const QByteArray& needle, qsizetype from) {
    const qsizetype last = haystack.size() - needle.size();
    for (qsizetype i = from; i <= last; ++i) {
        qsizetype k = 0;
        while (k < needle.size() && asciiLower(haystack.at(i + k)) == asciiLower(needle.at(k))) ++k;
        if (k == needle.size()) return i;
    }
    return -1;
}

// Every occurrence of `pattern` in `line + tab` replaced; true when the line changed. A line
// in UTF-8 matches ignoring letter case; a line in another encoding is searched byte by
// byte, ignoring the case of ASCII letters only, so that its other bytes stay intact.
bool replaceReferences(QByteArray& line, const QString& pattern, const QString& replacement) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(line);
    if (!decoder.hasError()) {
        text += u'\t';
        if (!text.contains(pattern, Qt::CaseInsensitive)) return false;
        text.replace(pattern, replacement, Qt::CaseInsensitive);
        text.chop(1);
        line = text.toUtf8();
        return true;
    }
    QByteArray bytes = line + '\t';
    const QByteArray from = pattern.toUtf8();
    const QByteArray to = replacement.toUtf8();
    qsizetype at = indexOfAsciiCI(bytes, from, 0);
    if (at < 0) return false;
    while (at >= 0) {
        bytes.replace(at, from.size(), to);
        at = indexOfAsciiCI(bytes, from, at + to.size());
    }
    bytes.chop(1);
    line = bytes;
    return true;
}

// The file with every reference replaced; what its write came to (nothing to write counts as
// written).
platform::WriteResult rewriteFile(const QString& path, const QString& pattern,
                                  const QString& replacement) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return {};
    in.close();
    // UTF-16 files (with a byte-order mark) are left alone.
    if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")) return {};

    std::vector<Line> lines = splitLines(bytes);
    bool changed = false;
    for (Line& line : lines)
        changed = replaceReferences(line.text, pattern, replacement) || changed;
    if (!changed) return {};

    QByteArray out;
    out.reserve(bytes.size() + 64);
    for (const Line& line : lines) out += line.text + line.end;
    return platform::writeFileAtomically(path, out);
}

// The report window's line of a list that still names the old name.
void tellUnchanged(const QString& kind, const QString& oldName, const QString& newName,
                   const QString& path, const platform::WriteResult& failed) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(
        QStringLiteral("The %1 \u201C%2\u201D was renamed \u201C%3\u201D, but \u201C%4\u201D "
                       "still names it \u201C%2\u201D: %5")
            .arg(kind.toLower(), oldName, newName, QFileInfo(path).fileName(), failed.message));
}

// The files of one folder that are not folders, in name order; none when it does not exist.
QStringList filesIn(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return paths;
    for (const QFileInfo& item :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (item.isFile()) paths << item.absoluteFilePath();
    return paths;
}

}  // namespace

void zuDb::fixPlaylistAndEventReferences(const QString& oldName, const QString& newName,
                                         const QString& kind) {
    bool waitShown = false;
    catchAll("zuDb.fixPlaylistAndEventReferences", [&] {
        using namespace encodedecode;
        const bool category = equalsCI(kind, QStringLiteral("category"));
        const bool track = equalsCI(kind, QStringLiteral("track"));
        if (!category && !track) {
            Seam<DialogService>::get().showme(false);
            waitShown = true;
        }
        libraryscan::ScanUi& ui = Seam<libraryscan::ScanUi>::get();
        if (equalsCI(kind, QStringLiteral("playlist")) && equalsCI(ui.loadnext(), oldName))
            ui.loadnext(newName);

        const QString tab(QChar(u'\t'));
        const QString data = libpath();
        for (int pass = 1; pass <= 2; ++pass) {
            QString prefix;
            QStringList files;
            if (pass == 1) {
                prefix = category ? QStringLiteral(" Category: ")
                         : track  ? QStringLiteral(" Track: ")
                                  : QStringLiteral(" Playlist: ");
                const QFileInfo backup = libFileItem(QStringLiteral("Kelvara Events Backup"));
                if (!isNone(backup) && backup.isFile()) files << backup.absoluteFilePath();
                if (!data.isEmpty()) files << filesIn(data + QStringLiteral("/Events"));
            } else {
                if (track) continue;  // playlists name no tracks this way
                prefix = category ? QStringLiteral(":cat ") : QStringLiteral(":load ");
                if (!data.isEmpty()) files << filesIn(data + QStringLiteral("/Playlists"));
            }
            const QString pattern = prefix + oldName + tab;
            const QString replacement = prefix + newName + tab;
            for (const QString& file : files) {
                const platform::WriteResult written = rewriteFile(file, pattern, replacement);
                if (!written.ok()) tellUnchanged(kind, oldName, newName, file, written);
            }
        }
    });
    // Also after an error, so that the wait window never stays up.
    if (waitShown)
        catchAll("zuDb.fixPlaylistAndEventReferences",
                 [] { Seam<encodedecode::DialogService>::get().hideme(); });
}
