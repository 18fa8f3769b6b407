#pragma once
// The library object's own answers to its hooks: the sort, the rotation upkeep, the
// category clean-up, the playing-length probe, the Kelvara tag reader and writer, the
// record restriction tests and the settings the rotation reads. Installed on every library object the program makes; the
// window-level hooks (wait window texts, main-loop tick, panes) are added by the windows.
class zuDb;

namespace zuDbHooks {

// Fills the library-level hooks of `db`; hooks that windows provide are left as they are.
void installDefaultHooks(zuDb& db);

}  // namespace zuDbHooks
