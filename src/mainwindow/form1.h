#pragma once
// The main window, as far as it is built: an empty window whose Open step sets up the
// module state and the data folder, and the parts that the utility module reaches
// (output device names, the play queue's rows, the play log and the playlists pane, which
// are not built yet and do nothing).
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <functional>
#include <memory>
#include <vector>

#include "core/UiServices.h"

class Controler;
class FormDeckWindow;

class form1 final : public QMainWindow, public encodedecode::MainWindowService {
  public:
    form1();

    // ---- The window, its layout and its controls (form1.cpp, form1_controls*.cpp) ----

    // ---- The decks (the deck controls live in src/decks) ----
    // The right deck plays on player index 1, the left on 4; DeckCurrent is the deck that
    // plays now, DeckNext the one cued to play next (swapped at each transition).
    Controler* ControllerLeft = nullptr;
    Controler* ControllerRight = nullptr;
    Controler* DeckCurrent = nullptr;
    Controler* DeckNext = nullptr;
    // What the decks reach of this window (installed while the window lives); it makes the
    // decks and runs their part of each main-loop pass.
    FormDeckWindow& decks() { return *decks_; }
    std::shared_ptr<FormDeckWindow> decks_ = makeDeckWindow(*this);
    static std::shared_ptr<FormDeckWindow> makeDeckWindow(form1& window);

    // ---- Opening sequence and start-up (form1_open.cpp, form1_getGoing.cpp, ...) ----

    // The Open event: startingup while it runs; the library object; the scrolling
    // preferences and the tag reader's file-name settings, the data folder from setting 3048 (with its "Logs" and "Downloads");
    // then the library file is loaded under the wait window and the day's play log made.
    void Open();
    // The tag reader's file-name fallback, from the settings: the file-name format of
    // setting 3087 ("0" written when it is empty), and leading track numbers trimmed unless
    // setting 3387 reads "True" in any letter case. Part of Open.
    void readTagReadingSettings();

    // One pass of the playback main loop; returns at once while a pass runs. The decks and
    // their segues are not built yet, so a pass has nothing to do.
    void mainloop();

    // The sound-effect hot keys (key text -> record), in the order they were added.
    QList<QPair<QString, std::int64_t>> hotkeys() const { return hotkeys_; }
    void clearHotkeys() { hotkeys_.clear(); }
    void addHotkey(const QString& key, std::int64_t record);
    // The listener-request list (record indexes); drops the records `gone` names.
    const std::vector<std::int64_t>& requests() const { return requests_; }
    void addRequest(std::int64_t record) { requests_.push_back(record); }
    void removeRequests(const std::function<bool(std::int64_t)>& gone);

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
    QList<QPair<QString, std::int64_t>> hotkeys_;
    std::vector<std::int64_t> requests_;
    bool inMainloop_ = false;
};
