/*
 * Gathers the pieces FFmpeg hands to its log callback into whole lines, separately for each
 * thread, and writes each finished line to the Qt category as a warning or as debug.
 */
#include "platform/media/DecoderLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <mutex>
#include <string>

Q_LOGGING_CATEGORY(lcDecoder, "kelvara.decoder", QtWarningMsg)

namespace decoderlog {
namespace {

// FFmpeg may give a line in pieces: each thread gathers its own until the line ends.
struct PendingLine {
    std::string text;
    int level = AV_LOG_QUIET;
    // av_log_format_line2 reads and updates this, so the context prefix appears only where a line
    // begins.
    int printPrefix = 1;
};

void message(void* context, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_VERBOSE) return;
    const bool asWarning = level <= AV_LOG_ERROR;
    if (asWarning ? !lcDecoder().isWarningEnabled() : !lcDecoder().isDebugEnabled()) return;
    thread_local PendingLine pending;
    char piece[1024];
    av_log_format_line2(context, level, format, arguments, piece, sizeof piece,
                        &pending.printPrefix);
    // The first piece decides the level of the whole line. "a" followed by "b\n" comes out as the
    // single message "ab".
    if (pending.text.empty()) pending.level = level;
    pending.text += piece;
    if (pending.text.empty() || pending.text.back() != '\n') return;
    pending.text.pop_back();
    if (pending.level <= AV_LOG_ERROR)
        qCWarning(lcDecoder, "%s", pending.text.c_str());
    else
        qCDebug(lcDecoder, "%s", pending.text.c_str());
    pending.text.clear();
}

}  // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(&message); });
}

}  // namespace decoderlog
