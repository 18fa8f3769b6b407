#pragma once
// The list keys, the last steps of the main window's key handler (FormWindowKeys runs the
// transport keys first; the library pane's and the playlist pane's track lists pass the keys
// they leave to that handler): Delete and Backspace remove the selection, Command and Option
// with the arrows add, insert, remove and move playlist rows, the plain left and right
// arrows move the focus between the lists, Space first previews, and printable keys gather
// the type-ahead text that jumpSearchTimer looks up 250 ms after the last key. Main thread.
#include <QString>
#include <cstdint>

#include "controls/ZuList.h"

class form1;

class FormListKeys {
  public:
    explicit FormListKeys(form1& window);

    // The list keys, for a key the window's earlier steps left; true when it was used here.
    bool keyDown(const ZuListKey& key, ZuList* list);
    // The type-ahead search of the focused list (jumpSearchTimer's action).
    void jumpSearchTimer_Action();
    // Remove from Playlist: the playlist's selected pending rows, after the replace warning
    // when the next row is among them.
    void rem_click();

  private:
    bool deleteKey(bool command);
    bool commandArrow(int key, bool option);
    void typeAhead(const QString& text);
    void focusList(bool library);

    form1& w_;
    std::int64_t jumpSearchClearTime_ = 0;
    bool removing_ = false;
};
