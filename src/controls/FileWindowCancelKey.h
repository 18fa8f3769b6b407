#pragma once
// The file windows (open, save, choose a folder) cancel on Control-period as on Escape, the
// way Command-period cancels them on a Mac keyboard; they are the toolkit's own windows, so
// the key is taken for them as it reaches the program, before their controls see it.
// Installed once for the run by the application object; main thread only.
namespace filewindowcancelkey {

void install();

}  // namespace filewindowcancelkey
