#pragma once
// The playlist commands' neighbours as the program has them: the selection blink of the main
// window's lists, the ambient video playlist, the video window and the editor windows.
#include <functional>

#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "mainwindow/playlist/SelectionBlink.h"

class form1;

class FormPlaylistNeighbours final : public PlaylistNeighbours {
  public:
    explicit FormPlaylistNeighbours(std::function<form1*()> window)
        : window_(window), blink_(std::move(window)) {}

    void selectButtFlash(int mode, const QString& action, bool queued) override {
        blink_.selectButtFlash(mode, action, queued);
    }
    SelectionBlink& blink() { return blink_; }

    void ambientAddRow(std::int64_t record, bool select) override;
    void ambientClear(bool noConfirm) override;
    bool ambientPlaying() override;
    void hideVideoUnlessKept() override;
    void hideEditors() override;

  private:
    std::function<form1*()> window_;
    SelectionBlink blink_;
};
