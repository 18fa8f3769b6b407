#pragma once
// The mixer's two level strips follow the decks: the left strip the left deck, the right
// strip the right deck, each drawing the player of its deck's index. A deck's index changes
// at every transition in the assembly-line mode, and a player of another kind takes over an
// index when a stream or an outside player's track opens there, so the strips are linked
// again whenever a deck is cued, loaded or handed its new index.
class Controler;
class form1;

namespace levelstrip {

// The strip of `deck` takes the deck and the player at its index now; nothing before the
// mixer or the player host exists.
void link(form1& window, Controler& deck);

}  // namespace levelstrip
