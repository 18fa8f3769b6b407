#pragma once
// The catch-all every event handler, slot, timer action and thread body runs inside:
// an exception is handed with the method's name to encodedecode::ReportError and the
// neutral value is returned; end-of-application and end-of-thread exceptions pass on.
#include <exception>
#include <type_traits>
#include <utility>

#include "core/RuntimeException.h"
#include "core/encodedecode_errors.h"  // callers report through it too

namespace catchall {
// Inside a catch handler: hands the exception being handled to the error reporter under the
// method's name.
void reportCurrent(const char* name);
}  // namespace catchall

template <class F, class R = std::invoke_result_t<F>>
requires(!std::is_void_v<R>) R catchAll(const char* name, F&& body, R neutral = R{}) {
    try {
        return std::forward<F>(body)();
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        catchall::reportCurrent(name);
    }
    return neutral;
}

// The same for bodies that return nothing.
template <class F>
requires std::is_void_v<std::invoke_result_t<F>>
void catchAll(const char* name, F&& body) {
    try {
        std::forward<F>(body)();
    } catch (const EndException&) {
        throw;
    } catch (const ThreadEndException&) {
        throw;
    } catch (...) {
        catchall::reportCurrent(name);
    }
}
