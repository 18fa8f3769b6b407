#pragma once
// The server logging settings as the Logging page holds them, and what the sender may change
// there. The default reads the numbered settings and the passwords from the Secret Service,
// and turns the switch off in the settings.
#include <QString>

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
inline constexpr const char* kModes[] = {
    "Shoutcast",     "Icecast",         "HTTP",
    "FTP",           "TuneIn",          "TCP/Telnet",
    "RDS (Audemat)", "RDS (Inovonics)", "Zoom closed captions"};

}  // namespace serverlog

class ServerLoggingSource {
  public:
    virtual ~ServerLoggingSource() = default;
    // Everything but the passwords, which only a send asks for.
    virtual serverlog::ServerLoggingSettings settings();
    virtual QString passwords();
    // The sender refused the unedited example: the switch goes off (and the sender stops).
    virtual void switchOff();
};
