#include "library/playlistfile/PlaylistLineRules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "core/BoundedLines.h"
#include "core/encodedecode_paths.h"
#include "platform/files/CanonicalPath.h"

namespace {

constexpr int kFullLineFields = 25;

// "://" starting within the first six characters: a URL of any scheme.
bool isUrl(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1String("://"));
    return at >= 0 && at < 6;
}

QString field(const std::vector<QStringView>& fields, int column) {
    return column >= 1 && column <= static_cast<int>(fields.size())
               ? fields[static_cast<size_t>(column - 1)].toString()
               : QString();
}

// A media file name: a short extension after the last dot of the last part.
bool hasFileExtension(const QString& path) {
    static const QRegularExpression ext(QStringLiteral("\\.[A-Za-z0-9]{2,5}$"));
    return ext.match(path.section(u'/', -1)).hasMatch();
}

bool isExtinf(const QString& line) {
    return line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive);
}

bool isWindowsDrivePath(const QString& path) {
    return path.size() >= 3 && path[0].isLetter() && path[1] == u':' && path[2] == u'/';
}

// The HFS form: more than two ":"-separated parts, no blank beside a colon.
bool isColonPath(const QString& line) {
    return line.count(u':') >= 2 && !line.contains(QLatin1String(": ")) &&
           !line.contains(QLatin1String(" :"));
}

}  // namespace

PlaylistLineRules::PlaylistLineRules(PlaylistColumns columns, bool tabbed, QString folder)
    : columns_(columns), tabbed_(tabbed), folder_(std::move(folder)) {}

std::optional<zuMetadataItem> PlaylistLineRules::item(const QString& line) {
    if (tooLong(line)) {
        previous_.clear();
        if (line.startsWith(u'#')) return std::nullopt;  // a comment either way
        return unreadable(line);
    }
    // Only an "#EXTINF:" line means anything to the line after it; no other line is kept.
    const QString previous = std::exchange(previous_, isExtinf(line) ? line : QString());
    // Views into the line: a full track line has 25 fields and only four are kept.
    splitFields(line);
    const Fields& fields = fields_;
    const bool full = static_cast<int>(fields.size()) >= kFullLineFields;
    zuMetadataItem item;
    if (line.startsWith(u':') && !full) {
        if (line.size() <= 1) return std::nullopt;
        item.title = line;
        return item;
    }
    if ((line.startsWith(u'#') && !full) || line.size() <= 1) return std::nullopt;

    if (tabbed_) readColumns(fields, item);
    if (item.path.isEmpty()) {
        const bool read =
            readUrl(line, previous, item) || (fields.size() == 1 && readPath(line, previous, item));
        if (!read && !tabbed_) {
            item.title = line.section(u'/', 0, 0).trimmed();
            item.artist = line.section(u'/', 1, 1).trimmed();
        }
    }
    if (item.title.isEmpty()) return std::nullopt;
    return item;
}

void PlaylistLineRules::follow(const QString& line) {
    previous_ = isExtinf(line) && !tooLong(line) ? line : QString();
}

bool PlaylistLineRules::tooLong(const QString& line) {
    return line.size() > (line.startsWith(u':') ? kMaxDirectiveChars : kMaxLineChars);
}

zuMetadataItem PlaylistLineRules::unreadable(const QString& line) {
    zuMetadataItem item;
    item.title = QStringLiteral("Unreadable line of %1 characters: ").arg(line.size()) +
                 boundedlines::excerpt(line, 60);
    return item;
}

void PlaylistLineRules::splitFields(const QString& line) {
    fields_.clear();
    const QChar* const begin = line.constData();
    const QChar* const end = begin + line.size();
    const QChar* from = begin;
    for (const QChar* c = begin; c != end; ++c) {
        if (*c != u'\t') continue;
        fields_.emplace_back(from, c - from);
        from = c + 1;
    }
    fields_.emplace_back(from, end - from);
}

void PlaylistLineRules::readColumns(const Fields& fields, zuMetadataItem& item) const {
    item.title = field(fields, columns_.name);
    item.artist = field(fields, columns_.artist);
    const auto count = static_cast<int>(fields.size());
    if (count >= columns_.location) {
        item.path = field(fields, columns_.location);
        if (item.path.endsWith(QChar(0))) item.path.chop(1);
        if (item.title.isEmpty() && isUrl(item.path)) item.title = item.path;
    }
    if (count >= columns_.uniqueID) item.uniqueID = field(fields, columns_.uniqueID);
}

bool PlaylistLineRules::readUrl(const QString& line, const QString& previous,
                                zuMetadataItem& item) const {
    if (!isUrl(line)) return false;
    const QString url = line.section(QLatin1String(" ["), 0, 0);
    item.path = url;
    item.title = url;
    // A file URL stays the entry's path (the load finds its file by it) and is titled by
    // the name of the file it names.
    if (url.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QString local = QUrl(url).toLocalFile();
        item.title = encodedecode::filename(local.isEmpty() ? url : local);
    }
    takeExtinf(previous, item);
    return true;
}

bool PlaylistLineRules::readPath(const QString& line, const QString& previous,
                                 zuMetadataItem& item) const {
    if (isColonPath(line) && !line.contains(u'/')) {
        item.path = line;
    } else {
        QString path = line;
        if (path.contains(u'\\')) path.replace(u'\\', u'/');
        if (!path.contains(u'/')) {
            // A bare file name (as mpd writes) names a file beside the playlist when one is
            // there; any other one-word line stays a title line.
            const QString beside = folder_.isEmpty() ? QString() : QDir(folder_).filePath(path);
            if (beside.isEmpty() || !QFileInfo(beside).isFile()) return false;
            item.path = platform::files::cleanAbsolutePath(beside);
            item.title = encodedecode::filename(item.path);
            takeExtinf(previous, item);
            return true;
        }
        if (path.contains(QLatin1String("/ ")) || path.contains(QLatin1String(" /"))) {
            return false;
        }
        const bool absolute = path.startsWith(u'/') || isWindowsDrivePath(path);
        if (path.startsWith(u'/')) {
            // The place in one spelling: no ".." above the root, no "." parts or doubled "/".
            path = platform::files::cleanAbsolutePath(path);
        } else if (!absolute) {
            // "Title/Artist" stays a title line: a relative path needs more than two parts,
            // a file name with an extension or a file that is there.
            const QString resolved =
                folder_.isEmpty()
                    ? path
                    : platform::files::cleanAbsolutePath(QDir(folder_).filePath(path));
            const bool plausible =
                path.count(u'/') >= 2 || hasFileExtension(path) ||
                previous.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive) ||
                (!folder_.isEmpty() && QFileInfo(resolved).isFile());
            if (!plausible) return false;
            path = resolved;
        }
        item.path = path;
    }
    item.title = encodedecode::filename(item.path);
    takeExtinf(previous, item);
    return true;
}

void PlaylistLineRules::takeExtinf(const QString& previous, zuMetadataItem& item) {
    if (!previous.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) return;
    QString title, artist;
    readExtinf(previous, title, artist);
    if (title.isEmpty()) return;
    item.title = title;
    item.artist = artist;
}

void PlaylistLineRules::readExtinf(const QString& line, QString& title, QString& artist) {
    // The duration and attributes end at the first comma outside double quotes.
    bool quoted = false;
    qsizetype comma = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"') quoted = !quoted;
        if (line[i] == u',' && !quoted) {
            comma = i;
            break;
        }
    }
    title.clear();
    artist.clear();
    if (comma < 0) return;
    const QString text = line.mid(comma + 1).trimmed();
    const qsizetype dash = text.indexOf(QLatin1String(" - "));
    if (dash < 0) {
        title = text;
        return;
    }
    artist = text.left(dash).trimmed();
    title = text.mid(dash + 3).trimmed();
}
