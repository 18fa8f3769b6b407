#pragma once
// The play history window: for one library track, its plays by date (rows, newest first) and
// hour of the day (24 columns), read from every daily play log and the archive, with the
// total, with a Print button. Opened modally by `showHistory(record)` (File > Show History..., the
// track menu's Show History, the track editor's Show History button); a call while one runs returns
// at once. The scan keeps playback going and can be cancelled from the wait window. Main thread.
#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableWidget;

namespace playhistory {
class PlayHistoryScan;
}

class PlayHistory final : public QDialog {
    Q_OBJECT

  public:
    // Scans the logs for the record's plays and shows them; returns once the window closed
    // (at once when a scan or window is already running, the scan was cancelled or there is
    // no Logs folder). `modal` false leaves the window open and returns (tests).
    static void showHistory(std::int64_t record, bool modal = true);
    // The open window, or nullptr.
    static PlayHistory* current();

    QLabel* songtitle() const { return title_; }
    QLabel* total() const { return total_; }
    QTableWidget* Map() const { return map_; }
    QPushButton* PushButton2() const { return print_; }
    QPushButton* OK() const { return ok_; }
    bool hasFocus = false;
    // The print window for the grid, titled with the name and total labels (the Print
    // button, and File > Print while the grid has the focus).
    void print();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit PlayHistory(QWidget* caller);
    void fill(const playhistory::PlayHistoryScan& scan);
    void sortByDate(bool newestFirst);

    QLabel* title_;
    QLabel* total_;
    QTableWidget* map_;
    QPushButton* print_;
    QPushButton* ok_;
    bool newestFirst_ = true;
};
