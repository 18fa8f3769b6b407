// The Kelvara tag: a record's library values kept in its media file as 'STR ' resources of
// the file's resource fork, one per value, numbered like the library's fields. updateTag
// writes them, copyKelvTagToRecord reads them back into a record.
//
// The fork lives beside the media data (an extended attribute or the AppleDouble side
// file), so a write never touches the media bytes; the file's modification time is put
// back afterwards unless the caller asks to keep the new one.
#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_text.h"
#include "library/seams/HotkeyTable.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/tags/TagTextCleaning.h"
#include "library/zuDb.h"

namespace {

constexpr int kTitleColumn = 1;
constexpr int kSearchColumn = 12;
constexpr int kNotesColumn = 20;
constexpr int kUniqueID = 45, kCustomColour = 46, kLabelColour = 47, kFadeOverride = 52,
              kMixMemories = 53, kHotKey = 54;
constexpr qsizetype kMaxForkValue = 255;

bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The longest start of the text that fits one fork value (255 bytes of UTF-8), cut at a
// character boundary: a fork value is one length byte and its bytes.
QString fitForkValue(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= kMaxForkValue) return text;
    qsizetype end = kMaxForkValue;
    while (end > 0 && (std::uint8_t(bytes[end]) & 0xC0) == 0x80) --end;
    bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

// The modification time of the file, to the nanosecond; none when it cannot be read.
std::optional<timespec> modificationTime(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return st.st_mtim;
}

void restoreModificationTime(const QString& path, const timespec& before) {
    const auto now = modificationTime(path);
    if (!now || (now->tv_sec == before.tv_sec && now->tv_nsec == before.tv_nsec)) return;
    const timespec times[2] = {{0, UTIME_OMIT}, before};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// The undecoded bytes of the file's tag values, by id (1 to 54): a tag written in Mac Roman
// is told from UTF-8 by them.
std::map<int, QByteArray> tagBytes(const QFileInfo& file) {
    std::map<int, QByteArray> values;
    for (int id = 1; id <= kHotKey; ++id) {
        QByteArray bytes = encodedecode::resReadBytes(id, file);
        if (!bytes.isEmpty()) values.emplace(id, std::move(bytes));
    }
    return values;
}

QString decoded(const QByteArray& bytes) {
    return bytes.isEmpty() ? QString() : encodedecode::ZuGuessUTF8orMacRoman(bytes);
}

}  // namespace

TagWriteResult zuDb::updateTag(Index record, std::int64_t sortMode, bool changeModDate,
                               const std::vector<int>& fields) {
    return updateTagWith(record, sortMode, changeModDate, fields, std::nullopt);
}

TagWriteResult zuDb::updateTagWith(Index record, std::int64_t sortMode, bool changeModDate,
                                   const std::vector<int>& fields,
                                   const std::optional<QString>& hotKey) {
    TagWriteResult result;
    catchAll("zuDb.updateTag", [&] {
        const bool mainThread = onMainThread();
        std::optional<ReadLock> lock;
        if (!mainThread) lock.emplace(*this);

        if (sortMode != 0) record = dissort(record, static_cast<int>(sortMode));
        const Index columns = std::min<Index>(songMaxFields(), kColumnBound);

        // The ids to write, in order; ids that write nothing are left out, so that the
        // last one written closes the fork.
        std::vector<int> ids = fields;
        if (ids.size() == 1 && ids.front() == 0) ids.clear();
        if (ids.empty()) {
            for (int c = 1; c <= columns; ++c) ids.push_back(c);
            for (int id :
                 {kUniqueID, kCustomColour, kLabelColour, kFadeOverride, kMixMemories, kHotKey})
                ids.push_back(id);
        }
        std::erase_if(ids, [&](int id) {
            if (id >= 1 && id <= columns) return id == kSearchColumn;
            return id != kUniqueID && id != kCustomColour && id != kLabelColour &&
                   id != kFadeOverride && id != kMixMemories && id != kHotKey;
        });

        lock.reset();  // the file search takes its own hold
        const QFileInfo file = getSongFile(record, 0, false);
        if (encodedecode::isNone(file) || !file.exists() || ids.empty()) return;
        result.fileName = file.fileName();
        const QString path = file.absoluteFilePath();
        const std::optional<timespec> modified = modificationTime(path);

        // The values, read in one hold of the store (the hot key from the main window's
        // table, walked on the main thread only).
        std::vector<QString> values;
        {
            if (!mainThread) lock.emplace(*this);
            Index r = record;
            if (!resolve(r, 0)) return;
            const Record& rc = rec(r);
            result.title = rc.song[static_cast<size_t>(kTitleColumn)];
            // A locked file or a read-only volume takes no fork: nothing is tried.
            if (!file.isWritable()) {
                result.outcome = TagWriteResult::Outcome::ReadOnly;
                return;
            }
            for (int id : ids) {
                if (id <= columns) {
                    values.push_back(rc.song[static_cast<size_t>(id)]);
                } else if (id == kUniqueID) {
                    values.push_back(rc.uniqueTrackID);
                } else if (id == kCustomColour) {
                    values.push_back(rc.trackColorOverride ? QStringLiteral("True")
                                                           : QStringLiteral("False"));
                } else if (id == kLabelColour) {
                    values.push_back(
                        QStringLiteral("&h") +
                        QStringLiteral("%1").arg(rc.trackColor, 8, 16, QChar(u'0')).toUpper());
                } else if (id == kFadeOverride) {
                    values.push_back(QString::number(rc.songfade));
                } else if (id == kMixMemories) {
                    values.push_back(mixMemoryExportAll(r, 0));
                } else {
                    values.push_back(QString());  // the hot key, below
                }
            }
            lock.reset();
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != kHotKey) continue;
            if (hotKey) {
                values[i] = *hotKey;
            } else if (mainThread) {
                const QList<QPair<QString, Index>> keys = Seam<HotkeyTable>::get().hotkeys();
                for (qsizetype j = 0; j < keys.size(); ++j) {
                    if (j % 50 == 0) Seam<LibraryWindowUi>::get().mainloop();
                    if (keys[j].second == record) {
                        values[i] = keys[j].first;
                        break;
                    }
                }
            }
        }

        // Until the last value is in: an error part-way leaves a tag not written.
        result.outcome = TagWriteResult::Outcome::Failed;
        bool written = true;
        for (size_t i = 0; i < ids.size(); ++i) {
            const bool closeNow = i + 1 == ids.size();
            // A failure is reported by the store; the rest of this file would fail alike.
            if (!encodedecode::resWrite(fitForkValue(values[i]), ids[i], file, closeNow)) {
                written = false;
                break;
            }
            if (ids[i] % 2 == 0 && mainThread) Seam<LibraryWindowUi>::get().mainloop();
        }
        if (!changeModDate && modified) restoreModificationTime(path, *modified);
        if (written) result.outcome = TagWriteResult::Outcome::Written;
    });
    return result;
}

bool zuDb::copyKelvTagToRecord(Index record, const QFileInfo& file) {
    try {
        const std::map<int, QByteArray> tag = tagBytes(file);
        auto bytesOf = [&](int id) {
            const auto it = tag.find(id);
            return it == tag.end() ? QByteArray() : it->second;
        };
        const Index columns = std::min<Index>(songMaxFields(), kColumnBound);
        for (int c = 1; c <= columns; ++c) {
            if (c == kSearchColumn) continue;
            const QByteArray text = decoded(bytesOf(c)).toUtf8();
            setColumn(record, 0, c, QString::fromUtf8(ReadTagsMod::tagZuTrim(text, false)));
        }
        if (column(record, 0, kNotesColumn).isEmpty())
            setColumn(record, 0, kNotesColumn, QStringLiteral(" "));
        {
            // The columns were written without their setters: the length and the sort keys
            // are read again from the new texts.
            WriteLock lock(*this, Touches::NoRotationField);
            if (Index r = record; resolve(r, 0)) rec(r).forgetSortKeys();
        }
        categories(record, 0, categories(record, 0));
        UpdateSearchCache(record);

        const QString custom = QString::fromUtf8(bytesOf(kCustomColour));
        if (!custom.isEmpty())
            labelColorCustom(record, 0, custom.compare(u"True", Qt::CaseInsensitive) == 0);

        const QString colour = QString::fromUtf8(bytesOf(kLabelColour)).trimmed();
        if (!colour.isEmpty()) labelColor(record, 0, QVariant(colour));  // "&hAARRGGBB"

        const double fade = leadingNumber(QString::fromUtf8(bytesOf(kFadeOverride)));
        fadeOverride(
            record, 0,
            std::isfinite(fade) ? static_cast<std::int64_t>(std::clamp(fade, -1e15, 1e15)) : 0);
        mixMemoryImportAll(record, 0, decoded(bytesOf(kMixMemories)));

        // An empty key names no hot key: it is not put into the table.
        const QString key = decoded(bytesOf(kHotKey));
        if (!key.isEmpty()) Seam<HotkeyTable>::get().addHotkey(key, record);

        UniqueID(record, 0, QString::fromUtf8(bytesOf(kUniqueID)));
        return true;
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (const std::exception& e) {
        if (onMainThread()) Seam<encodedecode::DialogService>::get().hideme();
        encodedecode::ReportError(QStringLiteral("zuDb.copyKelvTagToRecord"), &e, false);
    } catch (...) {
        if (onMainThread()) Seam<encodedecode::DialogService>::get().hideme();
        encodedecode::ReportError(QStringLiteral("zuDb.copyKelvTagToRecord: unknown exception"),
                                  nullptr, false);
    }
    return false;
}
