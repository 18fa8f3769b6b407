/*
 * Gives a track's file a name made from its title and artist. baseName() builds and cleans the
 * text, candidate() adds a number and the extension within the byte limit, and renameAfterTitle()
 * tries candidates in turn until one is free. A matching cue sheet is renamed afterwards, because
 * its new name depends on the one the track got.
 */
#include "editor/RenameOnSave.h"

#include <QDir>

#include "platform/files/FileRenaming.h"

namespace renameonsave {

namespace {

constexpr qsizetype kNameBytes = 255;

QString trimmedEnd(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

bool sameIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The extension of three or four letters that a candidate carries over from the file's
// current name, with its dot; empty when the candidate needs none.
QString carriedExtension(const QString& name, const QString& candidateText) {
    QString carried;
    // The lengths include the dot. "song.mp3" passes ".mp3" on to "Title", but a candidate already
    // ending in ".MP3" gets nothing added.
    for (int length : {4, 5}) {
        if (name.size() < length || name[name.size() - length] != u'.') continue;
        const QString ending = name.right(length);
        if (!sameIgnoringCase(candidateText.right(length), ending)) carried = ending;
    }
    return carried;
}

// The text cut at its end until its UTF-8 form has at most `bytes` bytes, never inside a
// character (a surrogate pair stays whole).
QString fitBytes(QString text, qsizetype bytes) {
    while (!text.isEmpty() && text.toUtf8().size() > bytes) {
        // A character outside the basic plane takes two QChars; removing only one would leave half
        // a pair behind.
        text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
    }
    return text;
}

}  // namespace

NameFormat nameFormatOf(std::int64_t setting) {
    if (setting == 0) return NameFormat::TitleOnly;
    if (setting == 2) return NameFormat::ArtistTitle;
    return NameFormat::TitleArtist;  // any other value, as the format window reads it
}

QString baseName(const QString& title, const QString& artist, const QString& artistLast,
                 NameFormat format) {
    // With an empty last name the joining space would stay at the end, so it is trimmed off.
    const QString artistFull = trimmedEnd(artist + u' ' + artistLast);
    QString base;
    if ((artist + artistLast).isEmpty() || format == NameFormat::TitleOnly) {
        base = title.left(240);
    } else if (format == NameFormat::ArtistTitle) {
        base = artistFull.left(120) + QStringLiteral(" - ") + title.left(120);
    } else {
        base = title.left(120) + QStringLiteral(" - ") + artistFull.left(120);
    }
    base = base.left(255);
    // The order matters: colons become dashes before slashes become colons, or the new colons
    // would turn into dashes as well. "AC/DC: Live" ends as "AC:DC- Live"; macOS shows a colon in
    // a file name as a slash.
    base.replace(u':', u'-');
    base.replace(u'/', u':');
    for (QChar& c : base) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    }
    // A leading dot would make the file hidden on Unix systems.
    if (base.startsWith(u'.') || base.startsWith(u'-')) base[0] = u'_';
    return base;
}

QString candidate(const QString& base, int n, const QString& currentName) {
    QString c = n == 0 ? base : base.left(250) + QString::number(n);
    const QString extension = carriedExtension(currentName, c);
    if (!extension.isEmpty()) c = c.left(250);
    // The extension's bytes are set aside first: with ".mp3" the text may take 251 of the 255
    // bytes.
    return fitBytes(c, kNameBytes - extension.toUtf8().size()) + extension;
}

Result renameAfterTitle(const QFileInfo& file, const QString& base) {
    Result result;
    result.file = file;
    const QDir folder = file.absoluteDir();
    const QString current = file.fileName();

    QString taken;
    for (int n = 0; n <= kMostNumbered; ++n) {
        const QString c = candidate(base, n, current);
        // Neither renamed nor failed is set in this case. A file called "Title1.mp3" keeps its
        // name while "Title.mp3" is taken, instead of moving on to "Title2.mp3".
        if (c == current) return result;  // the file has that name already
        const QString target = folder.filePath(c);
        const platform::RenameResult r = platform::renameNoReplace(file.absoluteFilePath(), target);
        if (r.outcome == platform::RenameOutcome::Renamed) {
            taken = c;
            break;
        }
        // A failure ends the search; any other outcome here moves on to the next number.
        if (r.outcome == platform::RenameOutcome::Failed) break;
    }
    // Reached with no name after a failure or once all numbers are used up; the result still holds
    // the old file.
    if (taken.isEmpty()) {
        result.failed = true;
        return result;
    }
    result.renamed = true;
    result.file = QFileInfo(folder.filePath(taken));

    // The cue sheet follows the file it belongs to.
    const QString suffix = file.suffix();
    // Only the last suffix is cut: "a.b.mp3" gives "a.b".
    const QString stem =
        suffix.isEmpty() ? current : current.left(current.size() - suffix.size() - 1);
    QString cueFrom = folder.filePath(stem + QStringLiteral(".cue"));
    QString cueTo;
    if (QFileInfo::exists(cueFrom)) {
        QString name = taken;
        const qsizetype at = name.indexOf(u'.' + suffix, 0, Qt::CaseInsensitive);
        if (!suffix.isEmpty() && at >= 0) name.remove(at, suffix.size() + 1);
        cueTo = folder.filePath(name + QStringLiteral(".cue"));
    } else {
        // The second form keeps the track's extension, as in "song.mp3.cue", and is looked for
        // only when "song.cue" does not exist.
        cueFrom = folder.filePath(current + QStringLiteral(".cue"));
        if (QFileInfo::exists(cueFrom)) cueTo = folder.filePath(taken + QStringLiteral(".cue"));
    }
    if (!cueTo.isEmpty()) {
        const platform::RenameResult r = platform::renameNoReplace(cueFrom, cueTo);
        // The track keeps its new name even if the cue sheet could not follow; only the message
        // tells of it.
        if (r.outcome != platform::RenameOutcome::Renamed) result.cueSheetProblem = r.message;
    }
    return result;
}

}  // namespace renameonsave
