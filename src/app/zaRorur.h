#pragma once
// The preferences window, as far as the utility module reaches it: the output channels,
// the logging exclusion list (setting 3116), the data-folder label, the events list (loaded
// from and saved to its file), and the windows it opens (the administration gate is the
// preferences window's; the library sync's group is the network window's).
#include <QString>

#include "app/LibrarySyncGroup.h"
#include "core/UiServices.h"
#include "library/events/EventsList.h"

// The events list's reports: the report window, the play log and the alert. Until the main
// window gives the list a host of its own, there is no window to show anything in.
class EventsListReports : public events::EventsListHostDefaults {
  public:
    void reportLine(const QString& text) override;
    void playLogLine(const QString& text) override;
    void showSaveError(const QString& text) override;
    bool startingUp() override;
    bool quitting() override;
};

class zaRorur : public encodedecode::PreferencesService {
  public:
    // The channel pairs selected for the playlist and the preview output.
    int plistOutPopChanIndex() override;
    int cueOutPopChanIndex() override;
    QString loggingExcludeCategories() override;
    void setUserDataFolderPath(const QString& text) override { userDataFolderPath_ = text; }
    QString userDataFolderPath() const { return userDataFolderPath_; }
    void eventsLoad(const QString& file, bool append) override {
        EventList.eventsLoad(file, append);
    }
    void SendMessageToGroup(int command, const QString& data) override {
        Seam<LibrarySyncGroup>::get().SendMessageToGroup(command, data);
    }

    // The program's events list.
    events::EventsList& eventList() { return EventList; }

  private:
    QString userDataFolderPath_;
    EventsListReports eventsReports_;
    events::EventsList EventList{eventsReports_};
};
