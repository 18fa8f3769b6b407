#pragma once
// The names a list saved into the data folder's "Playlists" or "Events" folder cannot take:
// one that starts with "." is a hidden file that no list shows and no name finds, and one
// that differs from a saved list only by letter case would stand beside it as a second list
// that every look-up (which ignores letter case) takes for the first.
#include <QString>

namespace savedlists {

// The alert that refuses `name` for a list saved into `folder`; empty when it is taken.
QString nameRefusal(const QString& folder, const QString& name);

}  // namespace savedlists
