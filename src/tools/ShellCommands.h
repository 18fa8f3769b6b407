#pragma once
// The application object's commands that the About box's buttons run: the user guide and
// the update check. Installed by the application object; the default does nothing.
class ShellCommands {
  public:
    virtual ~ShellCommands() = default;
    virtual void ViewPDFManual() {}
    virtual void CheckForUpdates() {}
};
