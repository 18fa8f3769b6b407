#pragma once
// The rules' playlist over a track list (the playlist pane's): positions from its cue
// point, its warnings table, and its own selection, swap, replace and remove.
#include "mainwindow/rules/RulesPorts.h"

class ZuListModel;

class ZuListRulesPlaylist final : public rules::RulesPlaylist {
  public:
    explicit ZuListRulesPlaylist(ZuListModel& list) : l_(list) {}

    int cueCount() const override;
    rules::Index CuedRecord(int position) const override;
    QString rowMeta(int position, const QString& key) const override;
    double calcSelTime(int position) override;
    void clearRuleWarnings() override;
    void setRuleWarning(int position, const QString& text, rules::Index record) override;
    void select(int position) override;
    int selectedPosition() override;
    rules::Index selectedRecord() const override;
    void removeSelected() override;
    void moveSelectedDown() override;
    void replaceTrack(int position, rules::Index record) override;
    void draw() override;

  private:
    ZuListModel& l_;
};
