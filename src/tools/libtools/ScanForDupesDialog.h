#pragma once
// The duplicate scan's window: four matching modes and Scan, which warns that the tracks
// listed may not be true duplicates, then fills the main window's left library list with the
// "Duplicates" view. One window for the program's run, hidden between uses, so the mode last
// chosen stays. Main thread.
#include <QDialog>

#include "tools/libtools/DuplicateScan.h"

class QPushButton;
class QRadioButton;

class ScanForDupesDialog final : public QDialog {
  public:
    // The one window, made on first use over the main window.
    static ScanForDupesDialog& instance();
    // Shows the window modally; returns when it hides.
    void dialog();

    QRadioButton* ScanTitleArtistTime() const { return titleArtistTime_; }
    QRadioButton* ScanTitlesArtists() const { return titlesArtists_; }
    QRadioButton* ScanTitles() const { return titles_; }
    QRadioButton* ScanFuzzy() const { return fuzzy_; }
    QPushButton* Cancel() const { return cancel_; }
    QPushButton* ScanNow() const { return scanNow_; }

    void ScanNow_Action();
    // Fills the left list with the records of the chosen mode's duplicates.
    void scanForDups();

  private:
    explicit ScanForDupesDialog(QWidget* parent);

    QRadioButton* titleArtistTime_;
    QRadioButton* titlesArtists_;
    QRadioButton* titles_;
    QRadioButton* fuzzy_;
    QPushButton* cancel_;
    QPushButton* scanNow_;
};
