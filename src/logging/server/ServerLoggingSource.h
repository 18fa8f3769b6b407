#pragma once
// The server logging settings as the Logging page holds them, and what the sender may change
// there. While the page does not exist the stored settings answer (ServerLoggingSourceDefaults,
// which the program installs at start-up and which is also the seam's default): the numbered
// settings, the passwords from the Secret Service, and the switch turned off in the settings.
#include <QString>
#include <optional>

#include "platform/Seam.h"

namespace serverlog {

struct ServerLoggingSettings {
    bool on = false;
    QString templateText;  // the destinations, one per comma field
    QString users;         // comma-separated, by destination
    QString passwords;     // comma-separated, by destination (filled for a send)
    QString modeText;      // "Shoutcast", "Icecast", "HTTP", ...
    int modeIndex = 0;     // 0 is Shoutcast
    QString method;        // "Get" or "Post"
    bool preferencesVisible = false;
};

// The nine modes of the Logging page, in their order.
inline constexpr const char* kModes[] = {"Shoutcast",     "Icecast",         "HTTP",
                                         "FTP",           "TuneIn",          "TCP/Telnet",
                                         "RDS (Audemat)", "RDS (Inovonics)", "zoom.us CC"};

}  // namespace serverlog

class ServerLoggingSource {
  public:
    virtual ~ServerLoggingSource() = default;
    // Everything but the passwords, which only a send asks for.
    virtual serverlog::ServerLoggingSettings settings() = 0;
    // The passwords; nullopt while the keyring has not answered yet (the send waits for it).
    virtual std::optional<QString> passwords() = 0;
    // The sender refused the unedited example: the switch goes off (and the sender stops).
    virtual void switchOff() = 0;
};

// The stored settings.
class ServerLoggingSourceDefaults : public ServerLoggingSource {
  public:
    serverlog::ServerLoggingSettings settings() override;
    std::optional<QString> passwords() override;
    void switchOff() override;
};
template <>
struct SeamDefault<ServerLoggingSource> {
    using type = ServerLoggingSourceDefaults;
};
