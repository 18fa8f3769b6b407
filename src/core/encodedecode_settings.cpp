#include "core/encodedecode_settings.h"

#include <QDir>
#include <QRegularExpression>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "core/RepeatedFailure.h"
#include "core/RuntimeException.h"
#include "core/UiServices.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "platform/TickClock.h"
#include "platform/files/ResourceFork.h"
#include "platform/settings/LegacySettingsSource.h"

namespace encodedecode {
namespace {

constexpr std::int64_t kFirstApplicationSetting = 2000;
constexpr std::int64_t kTakeoverDoneId = 3366;
constexpr std::int64_t kLastTrackId = 54;
constexpr std::int64_t kCacheTicks = 300;
constexpr qsizetype kMaxForkValue = 255;

struct Store {
    // One lock around every call; recursive because a read of an application setting
    // reads 3366 through the same routine, and the user-defaults wrapper may report.
    std::recursive_mutex mutex;

    bool prefpathSet = false;
    QString prefpath;
    bool gotIgnoreLegacyPrefsStatus = false;
    bool ignoreLegacyPrefs = false;
    std::unique_ptr<platform::LegacySettingsSource> legacy =
        std::make_unique<platform::AbsentLegacySettings>();

    // The fork kept open between the writes of one batch. Its changes reach the file when
    // the batch closes, when a write goes to another file, or before a read of this file.
    QString lastFile;
    std::optional<platform::ResourceFork> openFork;
    bool dirty = false;
    bool created = false;  // the file had no fork: its type and creator are put back
    bool flushed = false;  // a fork reached its file since the flag was last cleared
    QString typeBefore, creatorBefore;

    ~Store();

    // The reader's cache: the 'STR ' values of ids 1 to 54 of the file scanned last.
    bool cacheValid = false;
    QString lastPath;
    std::int64_t lastTimeout = 0;
    std::map<std::int64_t, QByteArray> values;
    bool empty = false;
};

Store& store() {
    static Store s;
    return s;
}

bool isNone(const QFileInfo& file) { return file.filePath().isEmpty(); }

// A value as Kelvara stores it in a fork: one length byte, then the bytes.
QByteArray pascalBytes(const QByteArray& data) {
    if (data.isEmpty()) return {};
    const qsizetype length = std::uint8_t(data[0]);
    // Earlier versions wrote longer values whole behind a length byte of 255.
    if (length == kMaxForkValue && data.size() > kMaxForkValue + 1) return data.mid(1);
    return data.mid(1, length);
}

QByteArray readNewBytesLocked(Store& s, std::int64_t id, const QFileInfo& file) {
    if (isNone(file)) return {};
    const QString path = file.absoluteFilePath();
    const std::int64_t now = platform::ticks();
    // Paths compare exactly: Linux file systems tell letter case apart.
    const bool fresh =
        s.cacheValid && path == s.lastPath && std::llabs(now - s.lastTimeout) <= kCacheTicks;
    if (!fresh) {
        s.cacheValid = false;
        s.lastPath = path;
        s.lastTimeout = now;
        s.values.clear();
        const platform::ForkBytes fork = platform::readResourceForkBytes(path);
        if (fork.status == platform::ForkStatus::Failed) return {};
        s.empty = fork.status != platform::ForkStatus::Ok || fork.bytes.isEmpty();
        if (!s.empty) {
            const auto parsed = platform::ResourceFork::parse(fork.bytes);
            if (!parsed) return {};
            for (const platform::Resource& r : parsed->resources()) {
                if (r.type == platform::kStringResourceType && r.id >= 1 && r.id <= kLastTrackId &&
                    !r.name && !s.values.contains(r.id))
                    s.values.emplace(r.id, r.data);
            }
        }
        s.cacheValid = true;
    }
    if (s.empty) return {};
    const auto it = s.values.find(id);
    return it == s.values.end() ? QByteArray() : pascalBytes(it->second);
}

QString readNewLocked(Store& s, std::int64_t id, const QFileInfo& file) {
    return QString::fromUtf8(readNewBytesLocked(s, id, file));
}

QString readLocked(Store& s, std::int64_t id, const QFileInfo& file) {
    if (!isNone(file) || id < kFirstApplicationSetting) return readNewLocked(s, id, file);

    ZuPreferences* prefs = ZuPrefs();
    if (!prefs) return {};
    if (!s.gotIgnoreLegacyPrefsStatus) {
        s.gotIgnoreLegacyPrefsStatus = true;
        if (!readLocked(s, kTakeoverDoneId, QFileInfo()).isEmpty()) s.ignoreLegacyPrefs = true;
    }
    const QString key = QString::number(id);
    if (!s.ignoreLegacyPrefs && s.legacy->prefsFileExists()) {
        const QString current = prefs->stringForKey(key);
        if (!current.isEmpty()) return current;
        if (const auto data = s.legacy->prefsFileResource(id)) {
            const QString value = QString::fromUtf8(data->mid(1));
            prefs->setStringValue(key, value);
            return value;
        }
    }
    if (!s.ignoreLegacyPrefs && id != kTakeoverDoneId) {
        const auto plist = s.legacy->plistValue(key);
        using Answer = platform::LegacySettingsSource::PlistAnswer;
        if (plist.answer == Answer::Text) {
            prefs->setStringValue(key, plist.value);
            return plist.value;
        }
        if (plist.answer == Answer::NotText) return {};
    }
    return prefs->stringForKey(key);
}

// Writes the open fork's changes to its file; the failure's text, or empty on success.
// The fork stays open either way (a failed one is forgotten so that the next write reads
// the file again).
QString flushLocked(Store& s) {
    if (!s.openFork || !s.dirty) return {};
    s.dirty = false;
    const QString path = s.lastFile;
    const platform::ForkBytes written =
        platform::writeResourceForkBytes(path, s.openFork->serialize());
    if (s.lastPath == path) s.cacheValid = false;
    if (written.status != platform::ForkStatus::Ok) {
        s.openFork.reset();
        s.lastFile.clear();
        return QStringLiteral("cannot write the resource fork (%1): %2").arg(written.error, path);
    }
    s.flushed = true;
    if (s.created) {
        // The codes must survive the new fork (where fork and codes share a side file).
        s.created = false;
        const QFileInfo file(path);
        if (MacType(file) != s.typeBefore) MacType(file, s.typeBefore);
        if (s.creatorBefore != QLatin1String("????") && MacCreator(file) != s.creatorBefore)
            MacCreator(file, s.creatorBefore);
    }
    return {};
}

// Flushes and forgets the open fork.
QString closeFork(Store& s) {
    const QString failure = flushLocked(s);
    s.openFork.reset();
    s.lastFile.clear();
    s.dirty = false;
    s.created = false;
    return failure;
}

Store::~Store() { closeFork(*this); }

// Joins two failure texts.
void addFailure(QString& failures, const QString& failure) {
    if (failure.isEmpty()) return;
    if (!failures.isEmpty()) failures += QStringLiteral("; ");
    failures += failure;
}

// Puts one value into the file's open fork, opening it first when needed.
QString writeForkLocked(Store& s, const QString& value, std::int64_t id, const QString& path) {
    if (!QFileInfo::exists(path)) return QStringLiteral("no such file: ") + path;
    if (id < -32768 || id > 32767)
        return QStringLiteral("resource id %1 out of range: %2").arg(id).arg(path);
    const QByteArray bytes = value.toUtf8();
    if (bytes.size() > kMaxForkValue)
        return QStringLiteral("value of %1 bytes for id %2 is longer than 255 bytes: %3")
            .arg(bytes.size())
            .arg(id)
            .arg(path);

    // A failure of the previous file's batch is passed on, after this value is stored.
    QString failures;
    if (s.lastFile != path || !s.openFork) {
        failures = closeFork(s);
        s.lastFile = path;
        const platform::ForkBytes fork = platform::readResourceForkBytes(path);
        if (fork.status == platform::ForkStatus::Ok && !fork.bytes.isEmpty()) {
            QString error;
            auto parsed = platform::ResourceFork::parse(fork.bytes, &error);
            // A damaged fork is left as it is rather than replaced by one value.
            if (!parsed) {
                addFailure(failures,
                           QStringLiteral("damaged resource fork (%1): %2").arg(error, path));
                return failures;
            }
            s.openFork = std::move(*parsed);
        } else if (fork.status == platform::ForkStatus::Ok ||
                   fork.status == platform::ForkStatus::None) {
            const QFileInfo file(path);
            s.typeBefore = MacType(file);
            s.creatorBefore = MacCreator(file);
            s.openFork.emplace();
            s.created = true;
        } else {
            addFailure(
                failures,
                QStringLiteral("cannot open the resource fork (%1): %2").arg(fork.error, path));
            return failures;
        }
    }

    QByteArray data;
    data.append(char(bytes.size()));
    data.append(bytes);
    s.openFork->remove(platform::kStringResourceType, std::int16_t(id));
    s.openFork->add({platform::kStringResourceType, std::int16_t(id), std::nullopt, 0, data});
    s.dirty = true;
    if (s.lastPath == path) s.cacheValid = false;
    return failures;
}

}  // namespace

namespace {

// A read of the file whose batch is still open sees the batch's values.
QString flushBeforeRead(Store& s, const QFileInfo& file) {
    if (isNone(file) || !s.dirty || s.lastFile != file.absoluteFilePath()) return {};
    return flushLocked(s);
}

void reportWriteFailure(const QString& failure) {
    const IOException error(failure);
    ReportError(QStringLiteral("encodedecode.resWrite"), &error, false);
}

// A failure of a file's values without its files' paths: what one run of like failures
// (a full disk, a read-only volume) has in common.
QString failureKind(QString failure) {
    static const QRegularExpression paths(QStringLiteral(": /[^;]*"));
    return failure.remove(paths);
}

// A value kept with a media file that could not be written goes to the report window as a
// line, once for a run of failures of the same kind (the cause without the files' paths): a
// scan of a full disk must not pile up lines one file after another for a station left alone.
// A write that succeeds ends the run.
RepeatedFailure& fileWriteFailures() {
    static RepeatedFailure failures;
    return failures;
}

// `failure` empty: a fork reached its file when `flushed`, else nothing was written yet.
void reportFileWrite(const QString& failure, bool flushed) {
    if (!failure.isEmpty()) {
        if (fileWriteFailures().isNew(failureKind(failure)))
            Seam<ErrorReportService>::get().logLineWithTimeStamp(
                QStringLiteral("A value kept with a media file could not be written: ") + failure);
    } else if (flushed) {
        fileWriteFailures().succeeded();
    }
}

// A fork read under the store's lock, after an open write batch of the same file has reached
// it; a failure of that write is reported once the lock is let go.
template <class Read>
auto readForkAfterFlush(const QFileInfo& file, Read read) -> decltype(read(store())) {
    decltype(read(store())) value;
    QString failure;
    {
        Store& s = store();
        std::lock_guard lock(s.mutex);
        try {
            failure = flushBeforeRead(s, file);
            value = read(s);
        } catch (...) {
            value = {};
        }
    }
    // The failed write of a batch still open for this file.
    if (!failure.isEmpty()) reportFileWrite(failure, false);
    return value;
}

}  // namespace

bool storedTicked(const QString& value) {
    const QString text = value.trimmed();
    return text == u'1' || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString resRead(std::int64_t id, const QFileInfo& file) {
    return readForkAfterFlush(file, [&](Store& s) {
        if (!s.prefpathSet) {
            s.prefpathSet = true;
            s.prefpath = QDir::homePath() + QStringLiteral("/Library/Preferences/Kelvara Prefs");
        }
        return readLocked(s, id, file);
    });
}

bool resWrite(const QString& value, std::int64_t id, const QFileInfo& file, bool closeNow) {
    QString failure;
    const bool toFile = !isNone(file);
    bool flushed = false;
    {
        Store& s = store();
        std::lock_guard lock(s.mutex);
        s.flushed = false;
        try {
            if (isNone(file)) {
                if (id < kFirstApplicationSetting)
                    failure = QStringLiteral("setting %1 needs a file").arg(id);
                else if (ZuPreferences* prefs = ZuPrefs())
                    prefs->setStringValue(QString::number(id), value);
                else
                    failure = QStringLiteral("no user defaults yet for setting %1").arg(id);
            } else {
                failure = writeForkLocked(s, value, id, file.absoluteFilePath());
                if (closeNow) addFailure(failure, closeFork(s));
            }
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        flushed = s.flushed;
    }
    // Reported outside the lock: the reporter may read settings itself.
    if (toFile) {
        reportFileWrite(failure, flushed);
    } else if (!failure.isEmpty()) {
        reportWriteFailure(failure);
    }
    return failure.isEmpty();
}

QString resReadNew(std::int64_t id, const QFileInfo& file) {
    return readForkAfterFlush(file, [&](Store& s) { return readNewLocked(s, id, file); });
}

QByteArray resReadBytes(std::int64_t id, const QFileInfo& file) {
    return readForkAfterFlush(file, [&](Store& s) { return readNewBytesLocked(s, id, file); });
}

QString prefpath() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.prefpath;
}

void setLegacySettingsSourceForTesting(std::unique_ptr<platform::LegacySettingsSource> source) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.legacy = source ? std::move(source) : std::make_unique<platform::AbsentLegacySettings>();
}

void resetSettingsStoreForTesting() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.prefpathSet = false;
    s.prefpath.clear();
    s.gotIgnoreLegacyPrefsStatus = false;
    s.ignoreLegacyPrefs = false;
    closeFork(s);
    s.cacheValid = false;
    s.lastPath.clear();
    s.values.clear();
    s.empty = false;
    fileWriteFailures().succeeded();
}

}  // namespace encodedecode
