/*
 * A success raises the subject's count and clears its told cause; a try carries the count it began
 * with, so a later comparison shows whether a success came between.
 */
#include "core/RepeatedFailure.h"

RepeatedFailure::Try RepeatedFailure::beginTry(const QString& subject) {
    std::lock_guard lock(mutex_);
    return {subject, successes_.value(subject)};
}

bool RepeatedFailure::isNew(const QString& cause, const QString& subject) {
    std::lock_guard lock(mutex_);
    const auto told = told_.constFind(subject);
    if (told != told_.constEnd() && *told == cause) return false;
    told_.insert(subject, cause);
    return true;
}

bool RepeatedFailure::isNew(const QString& cause, const Try& attempt) {
    {
        std::lock_guard lock(mutex_);
        if (successes_.value(attempt.subject) != attempt.successesBefore) return false;
    }
    // The block above has released the mutex by now: it is not recursive, and this overload locks
    // it again.
    return isNew(cause, attempt.subject);
}

bool RepeatedFailure::succeeded(const QString& subject) {
    std::lock_guard lock(mutex_);
    ++successes_[subject];
    return told_.remove(subject) > 0;
}
