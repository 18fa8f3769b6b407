#pragma once
// The application object's commands that the About box's buttons run: the user guide and
// the update check. Installed by the application object; the default does nothing.
#include "platform/Seam.h"

class ShellCommands {
  public:
    virtual ~ShellCommands() = default;
    virtual void ViewPDFManual() = 0;
    virtual void CheckForUpdates() = 0;
};

class ShellCommandsDefaults final : public ShellCommands {
  public:
    void ViewPDFManual() override {}
    void CheckForUpdates() override {}
};
template <>
struct SeamDefault<ShellCommands> {
    using type = ShellCommandsDefaults;
};
