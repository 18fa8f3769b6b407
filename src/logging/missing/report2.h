#pragma once
// The Missing Files window: the tracks whose files the last full scan of the library did not
// find, one row each (title, artist, stored location; the row's record kept with it). Find
// relinks the selected track to a file the operator picks and then every other listed track
// whose file lies in that file's folder; Remove and Remove All take tracks out of the library
// at once, with no question (their files are never touched); Save As writes the list as
// text. The library is saved once when the window closes if anything changed (Remove All
// saves at once). One instance at a time, made by showReport and released when it closes.
// Main thread.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/SkinColor.h"

class QLabel;
class QMenu;
class ZuPushButton;
class ZuListBox;

namespace missingfiles {

class report2 final : public QDialog, public SkinColor::actionNotificationReceiver {
  public:
    using Index = std::int64_t;
    // Picks the file for a missing track (the prompt names it); the empty text cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& prompt)>;

    // Fills the window with the records, in order, and shows it; made when none is open.
    static report2& showReport(const std::vector<Index>& records);
    // The open window, or nullptr.
    static report2* current();
    // Tests pick files without a dialog; nullptr restores the dialog.
    static void setFileChooserForTesting(FileChooser chooser);

    ZuListBox* logbox() const { return logbox_; }
    QLabel* InfoText() const { return info_; }
    ZuPushButton* SaveAsButt() const { return saveAs_; }
    ZuPushButton* OKButt() const { return ok_; }
    ZuPushButton* bFind() const { return find_; }
    ZuPushButton* bRemove() const { return remove_; }
    ZuPushButton* bRemoveAll() const { return removeAll_; }

    std::vector<Index> rows() const;
    // The caption recounted; the first row selected when none is.
    void updateInfo();

    // The buttons' actions.
    void saveTo(const QString& path);
    void find();
    void removeSelected();
    void removeAll();

    // The theme changed: the caption takes the palette's label colour, the window the bar
    // colour, and the window is redrawn.
    void PerformAction() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    report2();
    ~report2() override;
    void fill(const std::vector<Index>& records);
    void addRow(Index record);
    void selectionChanged();
    bool fillTrackMenu(QMenu& menu);
    // Fades the window out, then closes it (File > Close Window and the closing keys).
    void fadeOutAndClose();
    Index recordAt(int row) const;
    void removeRowOf(Index record);
    void removeRowsOf(const std::vector<Index>& records);

    ZuListBox* logbox_;
    QLabel* info_;
    ZuPushButton* saveAs_;
    ZuPushButton* ok_;
    ZuPushButton* find_;
    ZuPushButton* remove_;
    ZuPushButton* removeAll_;
    bool closing_ = false;
    // Last, so the caption exists when the first recolouring runs.
    SkinColor::ColorReceiverScope colours_{this};
};

}  // namespace missingfiles
