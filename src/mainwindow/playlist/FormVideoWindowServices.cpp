/*
 * Answers the video window by forwarding its calls to the main window, its current deck, the
 * sound-effect pads, the menu items and the title overlay. The object installs itself as the
 * VideoWindowServices seam for its own lifetime and keeps a reference to the window, which must
 * therefore outlive it. Pads and titles are looked up on each call, and without them the call does
 * nothing or gives an empty or false answer.
 */
#include "mainwindow/playlist/FormVideoWindowServices.h"

#include "decks/Controler.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/media/FormVideoTitles.h"

FormVideoWindowServices::FormVideoWindowServices(form1& window) : w_(window) {
    Seam<VideoWindowServices>::install(this);
}

FormVideoWindowServices::~FormVideoWindowServices() {
    // If a second object was installed after this one, the seam holds that one and must keep it
    // when this one goes.
    if (&Seam<VideoWindowServices>::get() == this) Seam<VideoWindowServices>::install(nullptr);
}

bool FormVideoWindowServices::MP3PatchEnabled() { return w_.MP3PatchEnabled; }

std::optional<std::int64_t> FormVideoWindowServices::currentDeckChannel() {
    // No current deck gives an empty optional, so a caller can tell it from a deck whose Channel
    // is 0.
    if (!w_.DeckCurrent) return std::nullopt;
    return w_.DeckCurrent->Channel;
}

bool FormVideoWindowServices::disableCommandSpaceSegue() { return w_.disableCommandSpaceSegue; }

void FormVideoWindowServices::segway_click() { w_.segway_click(); }

std::optional<std::int64_t> FormVideoWindowServices::hotkeyRecord(const QString& key) {
    FormSoundEffects* pads = FormSoundEffects::of(w_);
    // Zero stands for no record, whether the pads are absent or have none for the key, and becomes
    // an empty optional.
    const std::int64_t record = pads ? pads->hotkeyRecord(key) : 0;
    if (record == 0) return std::nullopt;
    return record;
}

void FormVideoWindowServices::playSoundEffect(std::int64_t record) {
    if (FormSoundEffects* pads = FormSoundEffects::of(w_)) pads->play(record);
}

bool FormVideoWindowServices::menuItemChecked(const QString& name) {
    return formvideomenu::checked(name);
}

QString FormVideoWindowServices::menuItemText(const QString& name) {
    return formvideomenu::text(name);
}

void FormVideoWindowServices::enableMenuItem(const QString& name) { formvideomenu::enable(name); }

// The options window is made by the first question, hidden; the overlay only by a showing.
bool FormVideoWindowServices::titleOverlayOn() {
    FormVideoTitles* titles = FormVideoTitles::of(w_);
    return titles && titles->overlayOn();
}

bool FormVideoWindowServices::titleOverlayExists() {
    FormVideoTitles* titles = FormVideoTitles::of(w_);
    return titles && titles->overlayExists();
}

void FormVideoWindowServices::ShowNowPlayingOverlay() {
    if (FormVideoTitles* titles = FormVideoTitles::of(w_)) titles->showOverlay();
}

void FormVideoWindowServices::setTitleOverlayVisible(bool visible) {
    if (FormVideoTitles* titles = FormVideoTitles::of(w_)) titles->setOverlayVisible(visible);
}
