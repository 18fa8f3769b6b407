/*
 * Works out file names as text, keeping no state between calls. baseName turns title and artist
 * into a legal stem; freeName then asks candidate for one numbered variant after another, passes
 * each through usableName and stops at the first that is free. cueRename is separate: it takes the
 * media file's old and new names and derives the matching pair for the cue sheet.
 */
#include "tools/libtools/FileRenameRules.h"

#include <QFileInfo>

namespace filerenamer {

namespace {

// The name cut, at a character boundary, so that its UTF-8 form fits in `bytes`.
QString fitBytes(const QString& name, int bytes) {
    QString out = name;
    // The size is measured again after each cut because one character can take several bytes. With
    // a limit of 4, "abc" plus an emoji is 7 bytes; the low surrogate goes, then its stranded high
    // half, leaving "abc".
    while (!out.isEmpty() && out.toUtf8().size() > bytes) {
        out.chop(1);
        if (!out.isEmpty() && out.back().isHighSurrogate()) out.chop(1);
    }
    return out;
}

bool endsWithIgnoringCase(const QString& text, const QString& tail) {
    return text.right(tail.size()).compare(tail, Qt::CaseInsensitive) == 0;
}

// The three- or four-letter extension of the current name with its dot; empty otherwise.
QString carriedExtension(const QString& base, const QString& currentName) {
    const qsizetype n = currentName.size();
    QString ext;
    // The offset counts the dot: "Song.mp3" has it four from the end, "Song.flac" five. A base
    // already ending in the extension gets none, so "Song.mp3" does not become "Song.mp3.mp3".
    if (n >= 4 && currentName.at(n - 4) == u'.' &&
        !endsWithIgnoringCase(base, currentName.right(4)))
        ext = currentName.right(4);
    if (n >= 5 && currentName.at(n - 5) == u'.' &&
        !endsWithIgnoringCase(base, currentName.right(5)))
        ext = currentName.right(5);
    return ext;
}

}  // namespace

QString baseName(const QString& title, const QString& artist, std::int64_t format) {
    QString name;
    if (artist.isEmpty())
        name = title;
    else if (format == 0)
        name = title.left(240);
    else if (format == 2)
        name = artist.left(120) + QStringLiteral(" - ") + title.left(120);
    else
        name = title.left(120) + QStringLiteral(" - ") + artist.left(120);
    // Colons must go first: "AC/DC: Live" becomes "AC:DC- Live". In the other order the colon made
    // from the slash would turn into a dash too.
    name.replace(u':', u'-');
    name.replace(u'/', u':');
    name.remove(QChar(u'\0'));
    // This cut counts UTF-16 units, not bytes; the byte limit is applied in candidate.
    return name.left(kMaxNameBytes);
}

QString candidate(const QString& base, int j, const QString& currentName) {
    QString stem = j == 0 ? base : base.left(250) + QString::number(j);
    const QString ext = carriedExtension(base, currentName);
    if (!ext.isEmpty()) stem = stem.left(250);
    // Only the stem is shortened: ".mp3" takes 4 bytes and leaves 251 for it. For base "Song", try
    // 2 and current name "old.mp3" the result is "Song2.mp3".
    return fitBytes(stem, kMaxNameBytes - static_cast<int>(ext.toUtf8().size())) + ext;
}

bool usableName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    if (name.contains(u'/') || name.contains(QChar(u'\0'))) return false;
    if (name.toUtf8().size() > kMaxNameBytes) return false;
    // ".mp3" alone: an empty title and artist would hide the file.
    return !(name.startsWith(u'.') && !name.mid(1).contains(u'.') && name.size() <= 5);
}

std::optional<QString> freeName(const QString& base, const QString& currentName,
                                const std::function<bool(const QString&)>& exists,
                                const std::function<void()>& between) {
    for (int j = 0; j < kTries; ++j) {
        const QString name = candidate(base, j, currentName);
        // An unusable candidate ends the search at once instead of moving to the next number. An
        // empty base with current name "old.mp3" gives ".mp3" and so no name at all.
        if (!usableName(name)) return std::nullopt;
        // The current name is accepted although it exists, since the file itself holds it; without
        // this a correctly named file would be pushed on to a number.
        if (name == currentName || !exists(name)) return name;
        if (between) between();
    }
    return std::nullopt;
}

std::optional<CueRename> cueRename(const QString& mediaName, const QString& newMediaName,
                                   const std::function<bool(const QString&)>& exists) {
    const QString ext = QFileInfo(mediaName).suffix();
    const QString strip = ext.isEmpty() ? QString() : u'.' + ext;
    const QString stem =
        strip.isEmpty() ? mediaName : mediaName.left(mediaName.size() - strip.size());
    // Takes the old extension out of the new media name before adding ".cue": with ".mp3" cut,
    // "New.mp3" gives "New.cue". With nothing to cut it gives "New.mp3.cue".
    const auto renamed = [&](const QString& from, const QString& cut) -> std::optional<CueRename> {
        QString to = newMediaName;
        if (!cut.isEmpty()) {
            const qsizetype at = to.indexOf(cut, 0, Qt::CaseInsensitive);
            if (at >= 0) to.remove(at, cut.size());
        }
        return CueRename{from, to + QStringLiteral(".cue")};
    };
    // The short form is tried first, so when both "Song.cue" and "Song.mp3.cue" exist only the
    // first is renamed.
    if (exists(stem + QStringLiteral(".cue"))) return renamed(stem + QStringLiteral(".cue"), strip);
    if (exists(mediaName + QStringLiteral(".cue")))
        return renamed(mediaName + QStringLiteral(".cue"), QString());
    return std::nullopt;
}

}  // namespace filerenamer
