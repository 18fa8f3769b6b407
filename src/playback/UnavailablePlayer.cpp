/*
 * An open only keeps books: the record is stored either way, an empty path counts as an unload,
 * and any other path counts as a failure and is reported.
 */
#include "playback/UnavailablePlayer.h"

#include <utility>

UnavailablePlayer::UnavailablePlayer(QString name, QString message)
    : name_(std::move(name)), message_(std::move(message)) {}

void UnavailablePlayer::OpenFile(const QFileInfo& file, std::int64_t record, bool) {
    record_ = record;
    if (file.filePath().isEmpty()) {
        ++unloads_;
        return;
    }
    ++failedOpens_;
    if (onFailure_) onFailure_(message_);
}
