#pragma once
// What the event editor asks of windows that are not its own: the list chooser (a playlist or
// an events file), the category window, the break-trigger window and the date-and-time
// picker. The program installs EventTargetDialogs through `Seam<EventTargetChoosers>` while
// its event engine lives; without it EventTargetChoosersDefaults answers every question as a
// cancel.
#include <QString>

#include "platform/Seam.h"

class QWidget;

namespace eventeditor {

class EventTargetChoosers {
  public:
    virtual ~EventTargetChoosers() = default;
    // "Playlist: " name or "Randomized Playlist: " name; empty when cancelled.
    virtual QString choosePlaylist(QWidget* parent) = 0;
    // The chosen events file's path; empty when cancelled.
    virtual QString chooseEventsFile(QWidget* parent) = 0;
    // The category window in a mode ("Add Event", "Import", or "" to edit): the chosen
    // categories joined by "/", "*cancel" when cancelled, "" when the login was refused.
    virtual QString categoryWindow(const QString& mode, QWidget* parent) = 0;
    // "Insert Break Serial: " and the trigger settings code; empty when cancelled.
    virtual QString breakTrigger(QWidget* parent) = 0;
    // The time field's text (forms of the row texts); empty when cancelled.
    virtual QString timeDate(QWidget* parent) = 0;
};

// Every question cancelled. Also the base of choosers that do not have every window yet.
class EventTargetChoosersDefaults : public EventTargetChoosers {
  public:
    QString choosePlaylist(QWidget*) override { return {}; }
    QString chooseEventsFile(QWidget*) override { return {}; }
    QString categoryWindow(const QString&, QWidget*) override { return QStringLiteral("*cancel"); }
    QString breakTrigger(QWidget*) override { return {}; }
    QString timeDate(QWidget*) override { return {}; }
};

// The program's windows: the list chooser of the saved playlists and events lists, the
// category editor's chooser (through CategoryEditorUi), the break-trigger window and the
// date and time picker.
class EventTargetDialogs final : public EventTargetChoosers {
  public:
    QString choosePlaylist(QWidget* parent) override;
    QString chooseEventsFile(QWidget* parent) override;
    QString categoryWindow(const QString& mode, QWidget* parent) override;
    QString breakTrigger(QWidget* parent) override;
    QString timeDate(QWidget* parent) override;
};

}  // namespace eventeditor

template <>
struct SeamDefault<eventeditor::EventTargetChoosers> {
    using type = eventeditor::EventTargetChoosersDefaults;
};
