#pragma once
// A failure that comes again and again while its cause lasts (a write that a timer tries
// again, or one made at every track, while a disk stays full) is told once: again only when
// its cause changes, or when it comes back after the work had succeeded. Told at every try, a
// full disk filled the report window with one line a second for as long as it lasted. Each
// subject (the file written, the server sent to) has its own: two files that fail side by
// side are each told once. Any thread.
#include <QHash>
#include <QString>
#include <cstdint>
#include <mutex>

class RepeatedFailure {
  public:
    // A try of the subject's work, as things stood when it began. A failure found before a
    // wait (a notice's, whose event loop runs the work's timers) and told after it is stale
    // when the work was tried again during the wait and succeeded: its end was told already.
    struct Try {
        QString subject;
        std::uint64_t successesBefore = 0;
    };
    Try beginTry(const QString& subject = {});

    // True when a failure of this cause is to be told now: no failure of the same cause has
    // been told for the subject since its work last succeeded.
    bool isNew(const QString& cause, const QString& subject = {});
    // The same for a failure the try found: false also when the subject's work succeeded
    // since the try began.
    bool isNew(const QString& cause, const Try& attempt);
    // The subject's work succeeded: its next failure is told, whatever its cause. True when a
    // failure of it had been told since it last succeeded, so that its end can be told too.
    bool succeeded(const QString& subject = {});

  private:
    std::mutex mutex_;
    QHash<QString, QString> told_;  // by subject, the cause told last since its last success
    QHash<QString, std::uint64_t> successes_;  // by subject, its work's successes so far
};
