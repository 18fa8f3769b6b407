#pragma once
// The events list as the main window serves it: the reports of the preferences' list, the
// window's count of track transitions and the categories of the track cued next for the tags
// a load gives its segue and category triggers, and the preferences window with its Events
// page's file label. Given to the program's list while the window's event engine lives.
#include "app/zaRorur.h"

class Form1Events;

class Form1EventsListHost final : public EventsListReports {
  public:
    explicit Form1EventsListHost(Form1Events& events) : events_(events) {}

    void hidePreferences() override;
    void showFileName(const QString& text) override;
    int segueCount() override;
    QString nextCuedCategories() override;

  private:
    Form1Events& events_;
};
