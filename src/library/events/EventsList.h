#pragma once
// The events list in memory and its file: which file is current (in setting 3332: a file of
// the data folder's "Events" folder by its name, a file elsewhere by its path; the default
// "Kelvara Events Backup" standing in), loading a file in place of the list or after it,
// saving it atomically when it changed, and the change signature that tells whether it
// changed.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "library/events/EventRow.h"

namespace events {

inline const QString kDefaultEventsFile = QStringLiteral("Kelvara Events Backup");

// What loading and saving reach outside the list.
class EventsListHost {
  public:
    virtual ~EventsListHost() = default;
    // A line in the report window and the same line in the play log.
    virtual void reportLine(const QString& text) = 0;
    virtual void playLogLine(const QString& text) = 0;
    // A save that failed, told to the operator.
    virtual void showSaveError(const QString& text) = 0;
    // The preferences window leaves the screen (a list that could not be read).
    virtual void hidePreferences() = 0;
    // The Events page's file label.
    virtual void showFileName(const QString& text) = 0;
    // The main window's count of track transitions, and the categories of the track cued
    // next (empty when none), for the tags of segue and category triggers.
    virtual int segueCount() = 0;
    virtual QString nextCuedCategories() = 0;
    virtual bool startingUp() = 0;
    virtual bool quitting() = 0;
};

// The list without windows: no preferences window or page to show anything in, no
// transitions made and no track cued. The base of a host that has only the reports.
class EventsListHostDefaults : public EventsListHost {
  public:
    void hidePreferences() override {}
    void showFileName(const QString&) override {}
    int segueCount() override { return 0; }
    QString nextCuedCategories() override { return {}; }
};

class EventsList {
  public:
    explicit EventsList(EventsListHost& host) : own_(host), host_(&host) {}

    // The host that the list reports to from now on; null gives back the one it was made
    // with.
    void setHost(EventsListHost* host) { host_ = host ? host : &own_; }

    std::vector<EventRow>& rows() { return rows_; }
    const std::vector<EventRow>& rows() const { return rows_; }

    // The current events file; the default file when none is named or the named one is
    // missing. Invalid while the data folder is unknown.
    QFileInfo eventsFile();
    void setEventsFile(const QFileInfo& file);

    // An empty path loads the current file. With append false the rows replace the list and
    // the file becomes current; with append true they follow the list.
    void eventsLoad(const QString& path, bool append);
    // An empty path saves to the current file, and only when the list changed.
    void eventsSave(const QString& path = {});

    // Called at the end of every load outside start-up (the repair scan of the rows).
    void setAfterLoad(std::function<void()> call) { afterLoad_ = std::move(call); }
    bool hasAfterLoad() const { return bool(afterLoad_); }

    // The rows were replaced or changed behind the windows that show them (a load, an
    // append, the repair): the count goes up and the viewer is told, so that it shows the
    // list again before it writes anything back by row.
    void rowsReplaced();
    void setRowsReplacedViewer(std::function<void()> call) { viewer_ = std::move(call); }
    bool hasRowsReplacedViewer() const { return bool(viewer_); }
    std::uint64_t revision() const { return revision_; }

    // True when the list differs from what it was at the previous call.
    bool eventsAreDirtySinceLastAsked();

    // The file the list was last read from (replacing it) or written to, and its
    // modification time then (invalid: none): the file another program may change.
    QString stampedFile() const { return stamped_; }
    QDateTime fileStamp() const { return stamp_; }
    // True while a save replaces the file.
    bool blockAutoSync() const { return blockAutoSync_; }

  private:
    QString storedName();
    void seedTags(std::vector<EventRow>& rows, const QDateTime& now);
    void reportReadFailure(const QString& rest);
    void stamp(const QFileInfo& file);

    EventsListHost& own_;
    EventsListHost* host_;
    std::vector<EventRow> rows_;
    QString backing_;  // the name as last read from or written to the setting
    bool backingRead_ = false;
    QByteArray signature_;
    QString stamped_;
    QDateTime stamp_;
    bool blockAutoSync_ = false;
    std::function<void()> afterLoad_;
    std::function<void()> viewer_;
    std::uint64_t revision_ = 0;
};

// The folder of named events files: the data folder's "Events" folder, or the data folder.
QDir namedEventsFolder();

// The file that setting 3332 holds for a stored text: a path of this system whole, an old
// colon path reduced to its last part, the default file's name to the empty text.
QString storedEventsFileName(const QString& setting);

// The name an events file is shown and suggested by: the name the saved-list windows list
// it under ("Rock:Pop" is "Rock/Pop", "Morning.evn" is "Morning").
QString eventsDisplayName(const QFileInfo& file);
// The Events page's file label: "File: " and the display name; empty for the default file.
QString eventsFileLabel(const QFileInfo& file);

}  // namespace events
