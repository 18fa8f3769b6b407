#pragma once
// The main window's side of a library read in part from a damaged file: installed as the
// library's LibraryChoiceUi, it shows the load's offer in a window of its own (which holds
// neither the opening nor the station), and the operator's answer makes the library what
// was chosen, puts the queue's held rows back with their tracks, and then writes the library
// and the queue's backup, the first files written from the library since the load. Made once as a
// child of the window by `attach`. Main thread.
#include <QObject>
#include <QPointer>

#include "library/seams/LibraryChoiceUi.h"
#include "mainwindow/startup/LibraryChoiceWindow.h"

class form1;

class FormLibraryChoice final : public QObject, public LibraryChoiceUi {
    Q_OBJECT
  public:
    static FormLibraryChoice& attach(form1& window);
    static FormLibraryChoice* of(const form1& window);
    ~FormLibraryChoice() override;

    // LibraryChoiceUi
    void offer(const libraryfile::ReadInPart& what) override;
    void remind() override;
    void withdraw() override;

    // The answer of one of the window's buttons.
    void choose(libraryfile::ShortLibraryChoice choice);
    // The window while it offers the choice; null otherwise.
    LibraryChoiceWindow* window() const { return window_; }

  private:
    explicit FormLibraryChoice(form1& window);

    form1& w_;
    QPointer<LibraryChoiceWindow> window_;
};
