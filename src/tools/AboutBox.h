#pragma once
// The About box: the splash window shown again above the other windows, with its footer of
// buttons (the user guide, the update check) and the product's web address as a link in its
// progress line, centred on the screen each time it opens. Asked for while it shows, it
// fades out instead. It closes when clicked or when it loses the focus (the splash window's
// own handling).
namespace aboutbox {

void aboutTheApp();

}  // namespace aboutbox
