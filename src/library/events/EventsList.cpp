#include "library/events/EventsList.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstring>

#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "library/LibraryFileCheck.h"
#include "library/events/EventDueTest.h"
#include "library/events/EventsFile.h"
#include "library/playlistfile/PlaylistNames.h"
#include "platform/TimeSource.h"

namespace events {

namespace {

bool isDefaultName(const QString& name) {
    return name.compare(kDefaultEventsFile, Qt::CaseInsensitive) == 0;
}

QString quoted(const QString& name) { return QStringLiteral(" \u201C%1\u201D").arg(name); }

QFileInfo defaultEventsFile() { return encodedecode::libFileItem(kDefaultEventsFile); }

bool leftLinesOut(const EventsFileContent& content) {
    return std::any_of(content.notes.begin(), content.notes.end(), [](const EventsFileNote& n) {
        return n.kind == EventsFileNote::Kind::LeftOut;
    });
}

// A dated copy of the file beside it; the sentence that says where, or why there is none.
QString keepAsItWas(const QFileInfo& file) {
    QString error;
    const QString kept =
        libraryfile::keepDatedCopy(file.absoluteFilePath(), platform::currentDateTime(), error);
    if (kept.isEmpty())
        return QStringLiteral("A copy of the file as it was could not be kept (%1).").arg(error);
    return QStringLiteral("The file as it was is kept beside it as \u201C%1\u201D.").arg(kept);
}

// One events file by two references: the same folder and the same name, letter case ignored
// as every look-up of a list by its name ignores it.
bool sameEventsFile(const QFileInfo& a, const QFileInfo& b) {
    return QDir::cleanPath(a.absolutePath()) == QDir::cleanPath(b.absolutePath()) &&
           a.fileName().compare(b.fileName(), Qt::CaseInsensitive) == 0;
}

// The rows of a list read again keep what the due test remembers of the same rows (trigger
// and action) in the list they replace, where the load gives them no marker of its own: a row
// that ran this minute, or a condition already met, does not run a second time because its
// file was read again or another list holding it was opened.
void keepMarks(const std::vector<EventRow>& before, std::vector<EventRow>& after) {
    QHash<QString, QStringList> marks;
    const auto key = [](const EventRow& row) { return row.time + QLatin1Char('\t') + row.event; };
    for (const EventRow& row : before)
        if (!row.tag.isEmpty()) marks[key(row)] << row.tag;
    if (marks.isEmpty()) return;
    for (EventRow& row : after) {
        if (!row.tag.isEmpty()) continue;
        auto found = marks.find(key(row));
        if (found != marks.end() && !found->isEmpty()) row.tag = found->takeFirst();
    }
}

// What the operator is told of a save that failed, by the step that failed: the new file not
// made, not written whole, or not put in place of the old one (which then stays as it was).
QString saveFailureMessage(const platform::WriteResult& failed) {
    const QString reason = QString::fromLocal8Bit(std::strerror(failed.code));
    const QString detail = (reason.isEmpty() ? QString() : reason + QStringLiteral(". ")) +
                           QLatin1Char('#') + QString::number(failed.code) + QLatin1Char(')');
    using Step = platform::WriteResult::Step;
    switch (failed.step) {
        case Step::create:
            return QStringLiteral(
                       "There was an error saving the Events file.\n\n"
                       "(Error creating temp file: ") +
                   detail;
        case Step::write:
            return TR::TRThereWasAnErrorSavingTheEventsFile_() +
                   QStringLiteral("\n\n(Error writing to temp file: ") + detail;
        case Step::replace:
            return TR::TRThereWasAnErrorSavingTheEventsFile_() +
                   QStringLiteral("\n\n(Error renaming temp file to final file.)");
        case Step::none:
            break;
    }
    return TR::TRThereWasAnErrorSavingTheEventsFile_() +
           QStringLiteral("\n\n(Error swapping temp file with final file: ") + detail;
}

}  // namespace

QDir namedEventsFolder() {
    const QDir data(encodedecode::libpath());
    const QFileInfo events(data.filePath(QStringLiteral("Events")));
    return events.isDir() ? QDir(events.absoluteFilePath()) : data;
}

namespace {

bool beginsWith(const QString& text, const QString& word) {
    return text.startsWith(word, Qt::CaseInsensitive);
}

}  // namespace

QString storedEventsFileName(const QString& setting) {
    if (QDir::isAbsolutePath(setting))
        return isDefaultName(QFileInfo(setting).fileName()) ? QString() : setting;
    QString name = setting;
    if (name.split(QLatin1Char(':')).size() >= 5 || name.contains(QLatin1String(":Users:")) ||
        name.contains(QLatin1String(":Kelvara:")) || name.contains(QLatin1String(":Events:")))
        name = name.section(QLatin1Char(':'), -1);
    return isDefaultName(name) ? QString() : name;
}

QString EventsList::storedName() {
    if (!backingRead_) {
        const QString stored = encodedecode::resRead(SettingsIds::EventsFilePath);
        backing_ = storedEventsFileName(encodedecode::ZuGuessUTF8orMacRoman(stored.toUtf8()));
        backingRead_ = true;
    }
    return backing_;
}

QFileInfo EventsList::eventsFile() {
    const QString name = storedName();
    if (encodedecode::libpath().isEmpty()) return {};
    if (!name.isEmpty()) {
        const QFileInfo candidate(QDir::isAbsolutePath(name) ? name
                                                             : namedEventsFolder().filePath(name));
        if (candidate.exists()) return candidate;
    }
    return defaultEventsFile();
}

void EventsList::setEventsFile(const QFileInfo& file) {
    // A file of the events folder goes by its name, which finds it again once the data folder
    // moves; a file opened from anywhere else by its path, so that it stays the current list
    // rather than giving way to the default file at the next look-up.
    QString name = file.fileName();
    const bool inEventsFolder =
        QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(namedEventsFolder().absolutePath());
    if (isDefaultName(name))
        name.clear();
    else if (!inEventsFolder)
        name = file.absoluteFilePath();
    encodedecode::resWrite(name, SettingsIds::EventsFilePath, {}, false);
    backing_ = name;
    backingRead_ = true;
}

bool EventsList::eventsAreDirtySinceLastAsked() {
    QByteArray signature;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const EventRow& row = rows_[i];
        const QString cells[] = {row.time, row.event, row.options, {}, {}, row.spare5};
        for (int j = 0; j < 6; ++j) {
            if (j == 3 || j == 4) continue;
            QCryptographicHash hash(QCryptographicHash::Sha256);
            hash.addData(row.enabled ? "True" : "False");
            hash.addData(QByteArray::number(static_cast<qulonglong>(i)));
            hash.addData(QByteArray::number(j));
            hash.addData(signature);
            hash.addData(cells[j].toUtf8());
            signature = hash.result();
        }
    }
    if (signature == signature_) return false;
    signature_ = signature;
    return true;
}

void EventsList::reportReadFailure(const QString& rest) {
    const QString line = TR::TREvents() + QStringLiteral(": ") + rest;
    host_->reportLine(line);
    host_->playLogLine(line);
    host_->hidePreferences();
}

void EventsList::seedTags(std::vector<EventRow>& rows, const QDateTime& now) {
    const QString data = encodedecode::libpath();
    const QString dataColonPath =
        data.isEmpty() ? QString() : encodedecode::ClassicPath(QFileInfo(data));
    for (EventRow& row : rows) {
        row.tag.clear();
        if (beginsWith(row.event, QStringLiteral("Load Events List")) ||
            beginsWith(row.event, QStringLiteral("Switch Events"))) {
            row.tag = minuteStamp(now);
            // A switch that names a file of this data folder by its full path (the colon
            // path the editor writes, or a POSIX one) keeps only the name, so the list still
            // works once the data folder moves.
            const QString target = row.event.section(QStringLiteral(": "), 1, 1);
            if (!data.isEmpty() && (target.contains(dataColonPath) || target.contains(data)))
                row.event = QStringLiteral("Switch Events: ") + encodedecode::filename(target);
        }
        if (beginsWith(row.time, QStringLiteral("After Category")))
            row.tag = QString::number(host_->segueCount());
        if (beginsWith(row.time, QStringLiteral("Before Category"))) {
            const QString category = row.time.mid(17);
            const QString next = QLatin1Char('/') + host_->nextCuedCategories() + QLatin1Char('/');
            const bool nextIsIt =
                next.contains(QLatin1Char('/') + category + QLatin1Char('/'), Qt::CaseInsensitive);
            row.tag = QString::number(host_->segueCount() + (nextIsIt ? 1 : 0));
        }
        if (beginsWith(row.time, QStringLiteral("every")) &&
            row.time.endsWith(QLatin1String("segues"), Qt::CaseInsensitive))
            row.tag = QString::number(host_->segueCount());
    }
}

void EventsList::eventsLoad(const QString& path, bool append) {
    const QFileInfo current = eventsFile();
    const QFileInfo file = path.isEmpty() ? current : QFileInfo(path);
    // A default file not saved yet (a new data folder among them) is an empty list.
    if (!file.filePath().isEmpty() && !file.exists() && isDefaultName(file.fileName())) {
        rows_.clear();
        rowsReplaced();
        host_->hidePreferences();
        return;
    }
    if (file.filePath().isEmpty()) return reportReadFailure(TR::TRInvalidEventsListFile());
    if (!file.exists())
        return reportReadFailure(TR::TRMissingEventsListFile() + quoted(file.fileName()));
    const bool sameFile = sameEventsFile(file, current);
    if (!sameFile) eventsSave();

    QByteArray bytes;
    QString error;
    int errorNumber = 0;
    bool read = false;
    for (int attempt = 0; attempt < 3 && !read; ++attempt) {
        // A file another program or station is still writing gets a second to settle.
        if (attempt > 0) platform::sleepForMs(1000);
        QFile f(file.absoluteFilePath());
        read = f.open(QIODevice::ReadOnly);
        if (read)
            bytes = f.readAll();
        else {
            error = f.errorString();
            errorNumber = int(f.error());
        }
    }
    if (!read)
        return reportReadFailure(TR::TRCouldNotOpenEventsListFile() + quoted(file.fileName()) +
                                 QStringLiteral(" (IOException: ") + QString::number(errorNumber) +
                                 (error.isEmpty() ? QString() : QStringLiteral(". ") + error) +
                                 QLatin1Char(')'));

    EventsFileContent content = parseEventsFile(bytes);
    // One message for the file, however many of its lines did not read.
    QString report = eventsFileReport(content, file.fileName());
    // The list's next save replaces the file with the rows that read: the file as it was
    // stays beside it first. A file added to the list is not written over.
    if (!append && leftLinesOut(content)) report += u' ' + keepAsItWas(file);
    if (!report.isEmpty()) host_->reportLine(TR::TREvents() + QStringLiteral(": ") + report);
    seedTags(content.rows, platform::currentDateTime());

    if (append) {
        for (EventRow& row : content.rows) rows_.push_back(std::move(row));
        rowsReplaced();
        eventsSave();
        if (afterLoad_ && !host_->startingUp()) afterLoad_();
        return;
    }
    if (!sameFile && !isDefaultName(file.fileName()) && !host_->startingUp())
        host_->playLogLine(TR::TROpenedEventsList() + QStringLiteral(": ") +
                           eventsDisplayName(file));
    keepMarks(rows_, content.rows);
    rows_ = std::move(content.rows);
    host_->showFileName(eventsFileLabel(file));
    setEventsFile(file);
    stamp(file);
    eventsAreDirtySinceLastAsked();
    rowsReplaced();
    if (afterLoad_ && !host_->startingUp()) afterLoad_();
}

void EventsList::rowsReplaced() {
    ++revision_;
    if (viewer_) viewer_();
}

void EventsList::eventsSave(const QString& path) {
    if ((host_->startingUp() || host_->quitting()) && rows_.empty()) return;
    const QFileInfo current = eventsFile();
    const QFileInfo target = path.isEmpty() ? current : QFileInfo(path);
    if (target.filePath().isEmpty()) return;
    const bool toCurrent = sameEventsFile(target, current);
    // An unchanged list is not written again over its own file.
    if (!eventsAreDirtySinceLastAsked() && toCurrent && target.exists()) return;

    blockAutoSync_ = true;
    const platform::WriteResult written = writeEventsFileTo(target.absoluteFilePath(), rows_);
    blockAutoSync_ = false;
    if (!written.ok()) {
        // The list stays unsaved: the next save writes it again.
        signature_.clear();
        host_->showSaveError(saveFailureMessage(written));
        return;
    }
    host_->showFileName(eventsFileLabel(target));
    setEventsFile(target);
    stamp(target);
}

void EventsList::stamp(const QFileInfo& file) {
    stamped_ = file.absoluteFilePath();
    stamp_ = QFileInfo(stamped_).lastModified();
}

QString eventsDisplayName(const QFileInfo& file) {
    return PlaylistNames::listedNameFor(file.fileName());
}

QString eventsFileLabel(const QFileInfo& file) {
    if (file.fileName().isEmpty() || isDefaultName(file.fileName())) return {};
    return TR::TRFile() + QStringLiteral(": ") + eventsDisplayName(file);
}

}  // namespace events
