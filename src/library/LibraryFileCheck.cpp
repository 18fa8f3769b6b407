/*
 * Judges whether a library database looks whole, from its bytes or from a load's findings, and
 * keeps a copy of a damaged one beside it. The two byte checks each walk the lines once through
 * dbformat::nextLine and hold no state between calls; damageFound reads only counts gathered by
 * its caller. keepDatedCopy first lets keptBefore look for an identical earlier copy, and writes a
 * new one only when there is none.
 */
#include "library/LibraryFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "library/DatabaseFormat.h"
#include "platform/files/FileWriting.h"

namespace {

// The lines that follow the header line ("en] UTF8", "tc] 300", "id] ..."), which carry no
// number tag.
bool isHeaderFieldLine(QByteArrayView line) {
    // The length test comes first because line[2] and first(2) need three bytes.
    return line.size() >= 3 && line[2] == ']' &&
           (line.first(2).compare("en", Qt::CaseInsensitive) == 0 ||
            line.first(2).compare("tc", Qt::CaseInsensitive) == 0 ||
            line.first(2).compare("id", Qt::CaseInsensitive) == 0);
}

}  // namespace

namespace libraryfile {

bool looksComplete(QByteArrayView bytes) {
    qsizetype next = 0;
    QByteArrayView line;
    bool header = false;
    qint64 count = -1;
    qint64 blocks = 0;
    QByteArrayView last;
    int lines = 0;
    while (dbformat::nextLine(bytes, next, line)) {
        ++lines;
        if (!header) {
            // Tested before the limit, so a header on the last line searched still counts.
            if (dbformat::isHeaderLine(line))
                header = true;
            else if (lines >= dbformat::kHeaderSearchLines)
                return false;
            continue;
        }
        if (line.startsWith("tc] ") && count < 0) count = dbformat::leadingInteger(line.sliced(4));
        if (dbformat::leadingInteger(line) == 99) ++blocks;
        last = line;
    }
    if (!header) return false;
    // With a count of 3, three lines tagged 99 pass, while two or four fail. The last line decides
    // only when no count was read.
    if (count >= 0) return blocks == count;
    return blocks > 0 && dbformat::leadingInteger(last) == 99;
}

bool holdsRecordsWithoutHeader(QByteArrayView bytes) {
    qsizetype next = 0;
    qsizetype lineStart = 0;
    QByteArrayView line;
    std::int64_t ends = 0;
    std::int64_t stray = 0;
    while (dbformat::nextLine(bytes, next, line)) {
        const std::int64_t tag = dbformat::lineTag(line);
        if (tag == dbformat::kEnd) {
            ++ends;
        } else if (tag <= 0 && !isHeaderFieldLine(line)) {
            // `next` already stands past the line end, so the line end is counted too, as it is in
            // bytes.size().
            stray += next - lineStart;
        }
        lineStart = next;
    }
    // Of 1000 bytes, 250 stray ones pass and 251 fail; multiplying avoids the rounding of a
    // division.
    return ends > 0 && stray * 4 <= bytes.size();
}

QString damageFound(const FileFindings& f) {
    // Returning here also keeps the percentage below from dividing by zero.
    if (f.size == 0) return QString();
    if (!f.headerFound) {
        return QStringLiteral("no header line was found in its first %1 lines")
            .arg(dbformat::kHeaderSearchLines);
    }
    // With 500 announced, 480 blocks are damage but 510 are not, whereas looksComplete wants the
    // exact number. A count of -1 skips the test.
    if (f.headerCount >= 0 && f.blocks < f.headerCount) {
        return QStringLiteral(
                   "its header announces %1 tracks, but only %2 whole track blocks were found")
            .arg(f.headerCount)
            .arg(f.blocks);
    }
    // Text that is no field line at all: overwritten or foreign bytes, not an older format.
    if (f.strayBytes * 4 > f.size) {
        return QStringLiteral("%1% of it is not library data").arg(f.strayBytes * 100 / f.size);
    }
    return QString();
}

namespace {

// A copy kept by an earlier load of the same file, which a start that nobody answered and
// the next start both meet: its name, empty when there is none.
QString keptBefore(const QFileInfo& original, const QString& name) {
    const QDir folder = original.dir();
    const QStringList kept =
        folder.entryList({name + QStringLiteral(" damaged *")}, QDir::Files | QDir::Hidden);
    QByteArray bytes;
    bool read = false;
    for (const QString& name : kept) {
        const QFileInfo copy(folder.filePath(name));
        // Sizes are compared first, so the original is read only once a copy of equal length turns
        // up, and then just once for all candidates.
        if (copy.size() != original.size() || copy.isSymLink()) continue;
        if (!read) {
            QFile in(original.absoluteFilePath());
            // The empty answer sends keepDatedCopy on to open the file itself, where a failure
            // sets `error`.
            if (!in.open(QIODevice::ReadOnly)) return QString();
            bytes = in.readAll();
            read = true;
        }
        QFile other(copy.absoluteFilePath());
        if (other.open(QIODevice::ReadOnly) && other.readAll() == bytes) return name;
    }
    return QString();
}

}  // namespace

QString keepDatedCopy(const QString& path, const QDateTime& at, QString& error,
                      const QString& copyBase) {
    const QFileInfo original(path);
    const QString copyName = copyBase.isEmpty() ? original.fileName() : copyBase;
    if (const QString kept = keptBefore(original, copyName); !kept.isEmpty()) return kept;
    const QString base =
        copyName + QStringLiteral(" damaged ") + at.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QDir folder = original.dir();
    QString name = base;
    // A taken name gets " 2", then " 3" and so on, until one is free.
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = base + u' ' + QString::number(n);
    // Written and synced before anything may replace the original.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return QString();
    }
    platform::NewFile out(folder.filePath(name));
    while (out.isOpen() && !in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        // atEnd() was false just before, so an empty block means a failed read and not the end of
        // the file.
        if (block.isEmpty()) {
            error = in.errorString();
            return QString();  // the copy is removed with `out`
        }
        out.write(block);
    }
    if (!out.finish()) {
        error = out.result().message;
        return QString();
    }
    return name;
}

}  // namespace libraryfile
