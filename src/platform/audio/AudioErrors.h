#pragma once
// Where the engine's threads send an exception they caught. The platform layer cannot reach
// the program's error reporter, so a higher layer installs one at start-up; until then the
// line goes to the debug log. `guarded` runs a thread body with that catch-all.
#include <exception>
#include <functional>

namespace audioerrors {

using Reporter = std::function<void(const char* name, const std::exception* exception)>;
void setReporter(Reporter reporter);
bool hasReporter();
void report(const char* name, const std::exception* exception);

template <class F>
void guarded(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        report(name, &e);
    } catch (...) {
        report(name, nullptr);
    }
}

}  // namespace audioerrors
