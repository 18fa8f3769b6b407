#pragma once
// The operator's side of a library read in part from a damaged file: the load offers the
// choice (what was found, what each answer does) and the window answers it through
// zuDb::chooseLibrary when the operator has chosen. The program installs its window; without
// one the offer is told as an alert and the choice waits for a call.
#include "core/UiServices.h"
#include "library/LibraryReadInPart.h"
#include "platform/Seam.h"

class LibraryChoiceUi {
  public:
    virtual ~LibraryChoiceUi() = default;
    // Shows the offer; it never holds the caller (the load at start-up goes on).
    virtual void offer(const libraryfile::ReadInPart& what) = 0;
    // Brings the offer back in front: a save was refused while it waits.
    virtual void remind() = 0;
    // The offer goes: the library was loaded again or chosen.
    virtual void withdraw() = 0;
};

class LibraryChoiceUiDefaults : public LibraryChoiceUi {
  public:
    void offer(const libraryfile::ReadInPart& what) override {
        Seam<encodedecode::AlertService>::get().dialog(what.message());
    }
    void remind() override {}
    void withdraw() override {}
};

template <>
struct SeamDefault<LibraryChoiceUi> {
    using type = LibraryChoiceUiDefaults;
};
