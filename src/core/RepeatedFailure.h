#pragma once
// A failure that comes again and again while its cause lasts (a write that a timer tries
// again, or one made at every track, while a disk stays full) is told once: again only when
// its cause changes, or when it comes back after the work had succeeded. Told at every try, a
// full disk filled the report window with one line a second for as long as it lasted. Each
// subject (the file written, the server sent to) has its own: two files that fail side by
// side are each told once. Any thread.
#include <QHash>
#include <QString>
#include <mutex>

class RepeatedFailure {
  public:
    // True when a failure of this cause is to be told now: no failure of the same cause has
    // been told for the subject since its work last succeeded.
    bool isNew(const QString& cause, const QString& subject = {});
    // The subject's work succeeded: its next failure is told, whatever its cause. True when a
    // failure of it had been told since it last succeeded, so that its end can be told too.
    bool succeeded(const QString& subject = {});

  private:
    std::mutex mutex_;
    QHash<QString, QString> told_;  // by subject, the cause told last since its last success
};
