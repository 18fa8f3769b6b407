#pragma once
// Control-period presses a window's cancel, as Command-period does on a Mac keyboard: every
// dialog takes it as it takes Escape (its Cancel button, the escape button of a question, or
// its own rejection). A dialog that handles the key itself (a control that uses it, the
// window's own handler) keeps it; the file windows, the toolkit's own, take it before their
// controls see it. Installed once for the run by the application object; main thread only.
namespace windowcancelkey {

void install();

}  // namespace windowcancelkey
