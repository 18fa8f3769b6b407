/*
 * Works out a package's length by following one index file to the next: the first stream in the
 * boot file names a sub-folder, and that folder's own index holds the segment times. The text is
 * cut at fixed marks instead of being parsed as XML, so the helpers must cope with a mark that is
 * absent. A missing file or stream name ends the search with 0.
 */
#include "library/musiclibrary/MediaPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace musiclibrary {

namespace {

// Field n (from 1) of `text` split at `separator`; empty beyond the last.
QString field(const QString& text, const QString& separator, int n) {
    const QStringList fields = text.split(separator);
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

QString lastField(const QString& text, const QString& separator) {
    return text.split(separator).constLast();
}

// The leading decimal number of the text, 0 when it does not start with one.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
}

bool readWhole(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Latin-1 turns every byte into one character, so decoding cannot fail, and the marks searched
    // for are plain ASCII.
    text = QString::fromLatin1(file.readAll());
    return true;
}

// Reads the last occurrence: an index ending in Tim="12.5" Dur="4.0" gives 12.5 for "Tim" and 4
// for "Dur", 16.5 seconds together. If the name is absent, the split returns the whole text, which
// counts as 0 unless it begins with a number.
double attributeValue(const QString& info, const QString& name) {
    const QString quote = QStringLiteral("\"");
    return leadingNumber(
        field(lastField(info, name + QStringLiteral("=") + quote), quote + QStringLiteral(" "), 1));
}

}  // namespace

double getMovPkgDuration(const QString& package) {
    if (package.isEmpty() || !QFileInfo::exists(package)) return 0;
    const QDir folder(package);
    QString boot;
    if (!readWhole(folder.filePath(QStringLiteral("boot.xml")), boot)) return 0;
    const QString quote = QStringLiteral("\"");
    // Without the completion mark, field 1 is the whole text, so the stream is still looked for.
    const QString beforeComplete = field(boot, QStringLiteral("<Complete>YES</Complete>"), 1);
    const QString stream = field(beforeComplete, QStringLiteral("<Stream "), 2);
    const QString path =
        field(field(stream, QStringLiteral(" Path=") + quote, 2), quote + QStringLiteral(" "), 1);
    // The stream's name names a sub-folder of this package, never a place outside it.
    if (path.isEmpty() || path.contains(u'/') || path == QLatin1String("..")) return 0;
    QString info;
    if (!readWhole(QDir(folder.filePath(path)).filePath(QStringLiteral("StreamInfoBoot.xml")),
                   info))
        return 0;
    return attributeValue(info, QStringLiteral("Tim")) +
           attributeValue(info, QStringLiteral("Dur"));
}

bool isMediaPackage(const QString& path) {
    // A folder path may end in slashes, which would hide the ending: "a.movpkg/" must match too.
    QString p = path;
    while (p.endsWith(u'/')) p.chop(1);
    return p.endsWith(QLatin1String(".movpkg"), Qt::CaseInsensitive);
}

}  // namespace musiclibrary
