#pragma once
// Moves a file or folder into the user's Trash, the desktop's freedesktop.org Trash (the
// home's, or the volume's own for an item on another disk), as a file manager's "Move to
// Trash" does: the item can be put back from there. The values are taken in order; the first
// is the item's path. It returns once the item lies in the Trash; it catches nothing and
// reports nothing itself: every failure reaches the caller as an exception (no value given,
// NilObjectException; an item that is not there or could not be moved, IOException, its
// message naming the path and the reason).
#include <QVariantList>

void TrashFile(const QVariantList& args);
