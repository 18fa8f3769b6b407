#pragma once
// The main window's own answers to the menu bar: administration mode, the preferences window
// and its pages, the decks' keyboard focus, Select All on the focused list, the category and
// folder views, showing the selected file, the request and removal commands of the File and
// track menus, and the enabling of the items that follow
// the window's selection and views. Registered when the window opens; they answer while it
// is the front window. Main thread.
#include <QString>
#include <QUrl>
#include <optional>

class form1;

namespace formmainmenu {

// Also connects the Events button, which answers like Playlist > Events On, and the Ambient
// button, which answers like Video > Show Ambient Video Playlist.
void registerHandlers(form1& window);

// The enabling routine's rules, run after the automatic enabling of the registered items.
void enableMenuItems(form1& window);

// Shows the selected record's file (after the administration check): a stream in the browser,
// a file in the desktop's file manager. The folder view's file rows come here directly, since
// the menu command would hand a focused folder tree its own row again.
void showSelectedFile(form1& w);

// What Show in Folder opens in the browser for a record's stored location: a web address
// ("http..." in any case; "icy://" streams as "http://"), or nothing for a file.
std::optional<QUrl> streamAddress(const QString& location);

}  // namespace formmainmenu
