#pragma once
// What the event editor asks of windows that are not its own: the list chooser (a playlist or
// an events file), the category window, the break-trigger window and the date-and-time
// picker. Their windows install themselves through `Seam<EventTargetChoosers>`; by default the
// category editor's chooser answers for the categories, plain choosers of the saved playlists
// and of the Events folder for the lists, and the break-trigger window and the picker, which
// are not here yet, answer as a cancel.
#include <QString>

class QWidget;

namespace eventeditor {

class EventTargetChoosers {
  public:
    virtual ~EventTargetChoosers() = default;
    // "Playlist: " name or "Randomized Playlist: " name; empty when cancelled.
    virtual QString choosePlaylist(QWidget* parent);
    // The chosen events file's path; empty when cancelled.
    virtual QString chooseEventsFile(QWidget* parent);
    // The category window in a mode ("Add Event", "Import", or "" to edit): the chosen
    // categories joined by "/", "*cancel" when cancelled, "" when the login was refused.
    virtual QString categoryWindow(const QString& mode, QWidget* parent);
    // "Insert Break Serial: " and the trigger settings code; empty when cancelled.
    virtual QString breakTrigger(QWidget* parent);
    // The time field's text (forms of the row texts); empty when cancelled.
    virtual QString timeDate(QWidget* parent);
};

}  // namespace eventeditor
