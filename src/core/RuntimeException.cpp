/*
 * Builds the exception and, while it is constructed, records the call stack as text lines.
 */
#include "core/RuntimeException.h"

#include <execinfo.h>

#include <cstdlib>

namespace {

QStringList captureStack() {
    void* frames[32];
    const int n = backtrace(frames, 32);
    QStringList lines;
    char** symbols = backtrace_symbols(frames, n);
    if (symbols == nullptr) return lines;
    // Starts at 1 to leave out the frame that called backtrace, so 32 frames give at most 31
    // lines.
    for (int i = 1; i < n; ++i) lines << QString::fromLocal8Bit(symbols[i]);
    // One free is enough: backtrace_symbols allocates the strings together with their array.
    std::free(symbols);
    return lines;
}

}  // namespace

RuntimeException::RuntimeException(const QString& message, std::int64_t errorNumber)
    : std::runtime_error(message.toStdString()),
      message_(message),
      errorNumber_(errorNumber),
      stack_(captureStack()) {}

RuntimeException::~RuntimeException() = default;
