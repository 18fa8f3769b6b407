#pragma once
// FFmpeg's own messages (av_log) go through the program's log under the category
// "kelvara.decoder", never straight to the error output. FFmpeg's errors are warnings of the
// category, shown as the program's own warnings are; its warnings and notes are debug-level
// for us (a decoder warns of every oddity of a file it still plays, "Could not update
// timestamps for skipped samples" at every open of some files), shown only when asked for:
// QT_LOGGING_RULES="kelvara.decoder.debug=true". FFmpeg's own debug lines are never passed.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDecoder)

namespace decoderlog {

// Installs the route; the program does so once at its start (later calls do nothing).
void install();

}  // namespace decoderlog
