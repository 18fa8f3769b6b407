/*
 * Keeps the action windows between uses and decides how long each one lives. The accessors make a
 * window when its pointer is empty, and the asking methods show it and pass on its answer.
 * Resetting the pointer afterwards is what makes the next use start with fresh controls.
 */
#include "events/editor/EventActionWindows.h"

#include "events/editor/AdjustVolumeDialog.h"
#include "events/editor/ImportActionDialog.h"
#include "events/editor/InsertTrackDialog.h"
#include "events/editor/InsertUrlDialog.h"

namespace {

// After Continue the window is done with: the next use makes a new one.
template <class Window>
QString askAndRenew(std::unique_ptr<Window>& window) {
    const QString text = window->dialog();
    if (!text.isEmpty()) window.reset();
    return text;
}

}  // namespace

// Defined here, where the window classes are complete types, as unique_ptr needs in order to
// delete them.
EventActionWindows::EventActionWindows() = default;
EventActionWindows::~EventActionWindows() = default;

std::int64_t EventActionWindows::insertTrack(const QString& title) {
    InsertTrackDialog window;
    return window.dialog(title);
}

QString EventActionWindows::insertUrl() { return insertUrlWindow().dialog(); }

QString EventActionWindows::adjustVolume() {
    const QString text = adjustVolumeWindow().dialog();
    // An empty text alone is a plain Cancel and keeps the window. The flag has to be read before
    // the reset destroys it.
    if (!text.isEmpty() || volume_->closedForGood()) volume_.reset();
    return text;
}

QString EventActionWindows::importFiles() {
    // Called to make sure the window exists, since askAndRenew() uses the pointer unchecked.
    importWindow();
    return askAndRenew(import_);
}

QString EventActionWindows::onOff(OnOffActionDialog::Kind kind) {
    onOffWindow(kind);
    return askAndRenew(onOff_[static_cast<int>(kind)]);
}

InsertUrlDialog& EventActionWindows::insertUrlWindow() {
    if (!url_) url_ = std::make_unique<InsertUrlDialog>();
    return *url_;
}

AdjustVolumeDialog& EventActionWindows::adjustVolumeWindow() {
    if (!volume_) volume_ = std::make_unique<AdjustVolumeDialog>();
    return *volume_;
}

ImportActionDialog& EventActionWindows::importWindow() {
    if (!import_) import_ = std::make_unique<ImportActionDialog>();
    return *import_;
}

OnOffActionDialog& EventActionWindows::onOffWindow(OnOffActionDialog::Kind kind) {
    // The kind's number is the index, so it must stay within 0 to 2.
    auto& window = onOff_[static_cast<int>(kind)];
    if (!window) window = std::make_unique<OnOffActionDialog>(kind);
    return *window;
}
