/*
 * Adapts a ZuListModel to the PlaylistQueue interface; it keeps no copy of rows or positions, so
 * each call works on the list's present state.
 */
#pragma once
// The play queue over a track list: the playlist pane's list as the on-air code sees it.
#include "mainwindow/transitions/PlaylistQueue.h"

class ZuListModel;

class ZuListPlaylistQueue final : public PlaylistQueue {
  public:
    explicit ZuListPlaylistQueue(ZuListModel& list) : list_(list) {}

    int rowCount() const override;
    std::int64_t rowRecord(int row) const override;
    QString rowMeta(int row, const QString& key) const override;
    int cueOffset() const override;
    void setCueOffset(int row) override;
    double lengthInSeconds() const override;
    void setLengthInSeconds(double seconds) override;
    int scrollPosition() const override;
    void setScrollPosition(int rows) override;
    void calculateTotalListTime() override;
    void draw() override;
    std::int64_t storedRecord(int row) const override;
    QString rowMetaText(int row) const override;
    void replaceRows(const std::vector<std::int64_t>& records,
                     const std::vector<QString>& metaTexts, int cueOffset) override;

  private:
    // Borrowed, not owned: the list must outlive this queue, and the reference cannot be pointed
    // at another list later.
    ZuListModel& list_;
};
