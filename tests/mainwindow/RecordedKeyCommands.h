#pragma once
// The window's commands that its keys reach, recorded by name in place of the program's own.
#include <QStringList>

#include "decks/DeckKeyWindow.h"

class RecordedKeyCommands final : public DeckKeyWindowDefaults {
  public:
    void focusSearchField() override { calls << QStringLiteral("focusSearchField"); }
    void previewToggle() override { calls << QStringLiteral("previewToggle"); }
    void playPauseBreak(Controler*, bool) override { calls << QStringLiteral("playPauseBreak"); }
    void segueNow() override { calls << QStringLiteral("segueNow"); }
    void segueClicked() override { calls << QStringLiteral("segueClicked"); }
    void slamToNext() override { calls << QStringLiteral("slamToNext"); }
    QStringList calls;
};
