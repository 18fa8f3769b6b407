/*
 * Carries the offer of a partly read library to the operator and the answer back into the library.
 * Construction installs the object in the LibraryChoiceUi seam, through which offer, remind and
 * withdraw are called. A button's answer is queued and reaches choose, which acts only while the
 * library still awaits a choice, then refreshes the window and saves.
 */
#include "mainwindow/startup/FormLibraryChoice.h"

#include "controls/DialogStacking.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "platform/Seam.h"

using libraryfile::ShortLibraryChoice;

FormLibraryChoice& FormLibraryChoice::attach(form1& window) {
    // A repeated call finds the earlier child, so a window gets one instance and the seam is
    // installed once.
    FormLibraryChoice* found = of(window);
    return found ? *found : *new FormLibraryChoice(window);
}

FormLibraryChoice* FormLibraryChoice::of(const form1& window) {
    return window.findChild<FormLibraryChoice*>(QString(), Qt::FindDirectChildrenOnly);
}

FormLibraryChoice::FormLibraryChoice(form1& window) : QObject(&window), w_(window) {
    Seam<LibraryChoiceUi>::install(this);
}

FormLibraryChoice::~FormLibraryChoice() {
    // The seam is cleared only while it still points here; a receiver installed later keeps its
    // place.
    if (&Seam<LibraryChoiceUi>::get() == this) Seam<LibraryChoiceUi>::install(nullptr);
    // The offer window has no parent, so it is deleted here; the QPointer is null if it has
    // already gone.
    delete window_.data();
}

void FormLibraryChoice::offer(const libraryfile::ReadInPart& what) {
    catchAll("form1.libraryChoice", [&] {
        // An earlier offer goes first, so at most one window is tracked.
        withdraw();
        window_ = new LibraryChoiceWindow(what, [this](ShortLibraryChoice choice) {
            // Answered after the button's own handler has returned: the window goes with it.
            QMetaObject::invokeMethod(
                this, [this, choice] { choose(choice); }, Qt::QueuedConnection);
        });
        window_->setAttribute(Qt::WA_DeleteOnClose);
        dialogstacking::showNotice(window_);
    });
}

void FormLibraryChoice::remind() {
    if (!window_) return;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void FormLibraryChoice::withdraw() {
    // Deletion waits for the event loop, but the pointer is cleared at once, so remind does
    // nothing from here on.
    if (window_) window_->deleteLater();
    window_ = nullptr;
}

void FormLibraryChoice::choose(ShortLibraryChoice choice) {
    catchAll("form1.libraryChoice", [&] {
        if (!zuDbMod::hasZuData()) return;
        zuDb& library = zuDbMod::zuData();
        // A second click may already be queued when the first is carried out; it finds nothing
        // awaited and only clears the window.
        if (!library.awaitingLibraryChoice()) {
            withdraw();
            return;
        }
        encodedecode::DialogService& wait = Seam<encodedecode::DialogService>::get();
        wait.showme(false);
        // The destructor takes the wait notice down on every way out, the early return and an
        // exception included.
        struct HideWait {
            encodedecode::DialogService& wait;
            ~HideWait() { wait.hideme(); }
        } hideWait{wait};
        if (!library.chooseLibrary(choice)) return;  // told; the offer stays
        // The library is whole: the rows held back for it come back, and are written.
        w_.takeUpHeldPlaylistRows();
        w_.displaysongs(false);
        // The backup's fields (cue points, segue time) may have replaced the cued track's.
        if (choice != ShortLibraryChoice::KeepAsRead) w_.cueNext(true);
        // Saving comes last, so that the held rows are back in the queue before its backup is
        // written.
        library.saveDatabase();
        w_.playlistBackupSaveChanges();
    });
}
