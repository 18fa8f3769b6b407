#pragma once
// The network library sync's station group as the preferences window reaches it
// (`network1.AutoDiscovery1`): a numbered message with its data text sent to every member.
// The program installs the network window's group; the defaults send nothing.
#include <QString>

#include "platform/Seam.h"

class LibrarySyncGroup {
  public:
    virtual ~LibrarySyncGroup() = default;
    virtual void SendMessageToGroup(int command, const QString& data) = 0;
};

class LibrarySyncGroupDefaults final : public LibrarySyncGroup {
  public:
    void SendMessageToGroup(int, const QString&) override {}
};

template <>
struct SeamDefault<LibrarySyncGroup> {
    using type = LibrarySyncGroupDefaults;
};
