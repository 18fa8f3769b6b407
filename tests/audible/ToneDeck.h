#pragma once
// The playing side of the audible deck tests: a library of one record, the tone file, made
// the program's library, and a main window whose left deck has that record loaded with every
// output at full level, as a load leaves it.
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <memory>

#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"

namespace audible {

// The record of `track` in a new library that the program uses from here on.
inline std::int64_t toneLibrary(const QString& track) {
    auto owned = std::make_unique<zuDb>();
    zuDb& db = *owned;
    zuDbMod::setZuData(std::move(owned));
    const std::int64_t r = db.newRecord();
    db.UniqueID(r, 0, QStringLiteral("TONE-1"));
    db.filepath(r, 0, track);
    db.bpm(r, 0, QStringLiteral("0.0"));
    return r;
}

// The window's decks made on `host`, every output at full level, and `record` opened in the
// left deck, which is returned.
inline Controler& loadLeftDeck(form1& window, AVEngine& host, std::int64_t record,
                               const QString& track) {
    window.decks().makeDecks();
    window.mastervol = 300;
    window.autoGainLev = {1.0, 1.0};
    window.outvolset.fill(255);
    window.outvol.fill(255);
    Controler& deck = *window.ControllerLeft;
    deck.setHost(&host);
    window.ControllerRight->setHost(&host);
    deck.setDbRecord(record);
    deck.setLength(host.openFile(QFileInfo(track), record, 4, false, false));
    return deck;
}

}  // namespace audible
