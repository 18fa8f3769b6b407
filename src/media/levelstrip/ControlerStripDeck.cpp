#include "media/levelstrip/ControlerStripDeck.h"

#include <QWidget>

#include "decks/Controler.h"

bool ControlerStripDeck::playing() { return deck_.playing; }
std::int64_t ControlerStripDeck::channel() { return deck_.Channel; }
bool ControlerStripDeck::isLeftController() { return deck_.isLeftController(); }
void ControlerStripDeck::setCueMark(double seconds) { deck_.CueMark = seconds; }

void ControlerStripDeck::focusSelectionBox() {
    if (deck_.selectionBox) deck_.selectionBox->setFocus();
}

// The same entry the deck's own drop handler keeps, processed at once rather than after the
// deck's short delay. The entry is spent afterwards: a drop on the deck still waiting for its
// delay then finds nothing, so the strip's track is not loaded a second time.
void ControlerStripDeck::dropNow(const QMimeData& data) {
    deck_.processDropItem = Controler::dropItem(data);
    deck_.processDrop();
    deck_.processDropItem.clear();
}
