#pragma once
// The main window, as far as it is built: an empty window whose Open step sets up the
// module state and the data folder, and the parts that the utility module reaches
// (output device names, the play queue's rows, the play log and the playlists pane, which
// are not built yet and do nothing).
#include <QMainWindow>
#include <vector>

#include "core/UiServices.h"

class form1 final : public QMainWindow, public encodedecode::MainWindowService {
  public:
    form1();

    // The Open event: startingup while it runs, the scrolling preferences, the data folder
    // from setting 3048 (with its "Logs" and "Downloads"), then the library.
    void Open();

    QString playOutputDevice() override;
    QString cueOutputDevice() override;
    void displaysongs(bool refresh) override;
    int queueRowCount() override;
    std::int64_t queueRowRecord(int row) override;
    void setQueueRowRecord(int row, std::int64_t record) override;
    void queueRemoveSelectedRows(bool byFilePath, bool redraw) override;
    void resetLogFiles() override;
    void createLogFile() override;
    void showKelvaraPlaylists(bool focus) override;

  private:
    std::vector<std::int64_t> queue_;  // row 1 is queue_[0]
};
