#pragma once
// The editor's per-action windows, one of each for the editor's life. A window that was
// cancelled comes back with the operator's last choices; after Continue the next use starts
// afresh (the Insert URL window keeps its text either way, the Insert Track window is new
// for every showing).
#include <QString>
#include <cstdint>
#include <memory>

#include "events/editor/OnOffActionDialog.h"

class AdjustVolumeDialog;
class ImportActionDialog;
class InsertUrlDialog;

class EventActionWindows {
  public:
    EventActionWindows();
    ~EventActionWindows();

    // Each shows its window modally and gives the action text, or empty when cancelled;
    // insertTrack gives the chosen record or -1.
    std::int64_t insertTrack(const QString& title);
    QString insertUrl();
    QString adjustVolume();
    QString importFiles();
    QString onOff(OnOffActionDialog::Kind kind);

    // The windows themselves, made on first use.
    InsertUrlDialog& insertUrlWindow();
    AdjustVolumeDialog& adjustVolumeWindow();
    ImportActionDialog& importWindow();
    OnOffActionDialog& onOffWindow(OnOffActionDialog::Kind kind);

  private:
    std::unique_ptr<InsertUrlDialog> url_;
    std::unique_ptr<AdjustVolumeDialog> volume_;
    std::unique_ptr<ImportActionDialog> import_;
    std::unique_ptr<OnOffActionDialog> onOff_[3];
};
