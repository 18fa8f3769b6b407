#pragma once
// Sets the process's time zone (TZ) for the life of the object and puts the old one back; the
// C library and the toolkit's local time follow at once.
#include <time.h>

#include <optional>

#include "support/ScopedEnv.h"

class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        env_.emplace("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        env_.reset();  // the old value back before the zone is read again
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<ScopedEnv> env_;
};
