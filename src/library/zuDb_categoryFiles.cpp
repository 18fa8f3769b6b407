// "Kelvara Categories" and "Kelvara Category Colors": line n of each belongs to category n.
#include <QFile>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "library/DatabaseFormat.h"
#include "library/tags/TagTextCleaning.h"
#include "library/zuDb.h"
#include "library/zuDb_fileSupport.h"

namespace {

// The order counts: "*" has to be first, because entry 1 is reserved for it and the other methods
// treat real categories as starting at 2.
const char* const kDefaultCategories[] = {"*",       "Classic",    "Club",     "Country", "Disco",
                                          "Hip Hop", "Industrial", "Love",     "Oldies",  "Pop",
                                          "Rock",    "R&B",        "Seasonal", "Wedding"};

// Writes the lines whole (a partial file would shift every category against its line);
// false when it failed, reported unless `quiet`.
bool writeLines(const QString& name, const QByteArray& bytes, bool quiet = false) {
    const platform::WriteResult written = libraryfile::writeLibraryFile(name, bytes);
    if (written.ok()) return true;
    if (quiet) return false;
    const IOException error(QStringLiteral("cannot write \u201C") + name +
                            QStringLiteral("\u201D: ") + written.message);
    encodedecode::ReportError(QStringLiteral("zuDb.saveDatabase"), &error, false);
    return false;
}

// Each line is copied out of its view, since the buffer read here is gone once the function
// returns.
QList<QByteArray> fileLines(QFile& file) {
    const QByteArray bytes = file.readAll();
    QList<QByteArray> lines;
    qsizetype next = 0;
    QByteArrayView line;
    while (dbformat::nextLine(bytes, next, line)) lines << line.toByteArray();
    return lines;
}

}  // namespace

// Runs under the write lock throughout, as it replaces the names, the count and the colours
// together. A names file that exists but cannot be opened leaves the list in memory as it was.
void zuDb::loadCategoryFiles() {
    WriteLock lock(*this);
    const QFileInfo list =
        encodedecode::libFileItem(QString::fromLatin1(dbformat::kCategoriesName));
    if (encodedecode::isNone(list) || !list.exists()) {
        QByteArray bytes;
        categoryListCount_ = 0;
        for (const char* name : kDefaultCategories) {
            categoryList_[static_cast<size_t>(++categoryListCount_)] = QString::fromLatin1(name);
            bytes.append(name).append('\n');
        }
        // The defaults are in memory whatever becomes of the file: the next save writes it.
        if (!encodedecode::isNone(list))
            writeLines(QString::fromLatin1(dbformat::kCategoriesName), bytes, true);
    } else {
        QFile file(list.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = fileLines(file);
            categoryList_[1] = lines.isEmpty() ? QString() : QString::fromUtf8(lines.first());
            categoryListCount_ = 1;
            // Puts "*" back in front when the file lacks it: the lines "Pop" and "Rock" become
            // "*", "Pop", "Rock" with a count of 3. Later lines are added after whatever count
            // this leaves.
            if (categoryList_[1] != QStringLiteral("*")) {
                categoryList_[2] = categoryList_[1];
                categoryList_[1] = QStringLiteral("*");
                categoryListCount_ = 2;
            }
            for (qsizetype n = 1; n < lines.size(); ++n) {
                // The count stops at the highest slot of the array, so a file with too many lines
                // never writes past its end; each surplus line replaces the last entry.
                categoryListCount_ = std::min<Index>(categoryListCount_ + 1, kCategoryBound);
                QByteArray line = lines[n];
                // Only a line holding a NUL byte is trimmed; other lines keep their spaces as
                // stored.
                if (line.contains('\0')) line = ReadTagsMod::tagZuTrim(line, false);
                categoryList_[static_cast<size_t>(categoryListCount_)] = QString::fromUtf8(line);
            }
        }
    }
    colorReadCache_.clear();
    colorWriteCache_.clear();

    const QFileInfo colours = encodedecode::libFileItem(QString::fromLatin1(dbformat::kColorsName));
    if (encodedecode::isNone(colours) || !colours.exists()) {
        // Without a colours file each category gets colour 0, slot 0 included, so that no colours
        // of a list loaded earlier remain on these entries.
        for (Index n = 0; n <= categoryListCount_; ++n) categoryColors_[static_cast<size_t>(n)] = 0;
        return;
    }
    QFile file(colours.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) return;
    Index n = 0;
    for (const QByteArray& line : fileLines(file)) {
        // Held to the same bound as the names, so surplus colour lines land on the last slot.
        n = std::min<Index>(n + 1, kCategoryBound);
        categoryColors_[static_cast<size_t>(n)] =
            dbformat::colorFromText(QString::fromLatin1(line));
    }
}

bool zuDb::saveCategoryFiles() {
    // A library known to be short would write fewer categories over the list.
    if (!libraryLoadedWhole()) return false;
    QByteArray names;
    QByteArray colours;
    // Names and colours are built in the same pass, one line each per category, which keeps line n
    // of both files on category n.
    for (Index n = 1; n <= categoryListCount_; ++n) {
        // A line break in a name would shift every later category against its lines.
        names.append(dbformat::oneLine(categoryList_[static_cast<size_t>(n)]).toUtf8())
            .append('\n');
        colours.append(dbformat::colorText(categoryColors_[static_cast<size_t>(n)])).append('\n');
    }
    // Both writes run before the results are combined; joined directly with &&, a failed names
    // file would keep the colours from being written at all.
    const bool listOk = writeLines(QString::fromLatin1(dbformat::kCategoriesName), names);
    const bool coloursOk = writeLines(QString::fromLatin1(dbformat::kColorsName), colours);
    return listOk && coloursOk;
}
