#pragma once
// The application object's nested event processing (`App.DoEvents`), as the shared windows
// reach it: lets pending events run for up to the given milliseconds (-1: what is pending).
// The application object installs its own, which refuses a quit asked for meanwhile; the
// default only lets the events run.
class AppEvents {
  public:
    virtual ~AppEvents() = default;
    virtual void DoEvents(int milliseconds);
};
