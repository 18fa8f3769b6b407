#include "core/RepeatedFailure.h"

bool RepeatedFailure::isNew(const QString& cause, const QString& subject) {
    std::lock_guard lock(mutex_);
    const auto told = told_.constFind(subject);
    if (told != told_.constEnd() && *told == cause) return false;
    told_.insert(subject, cause);
    return true;
}

bool RepeatedFailure::succeeded(const QString& subject) {
    std::lock_guard lock(mutex_);
    return told_.remove(subject) > 0;
}
