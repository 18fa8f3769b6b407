#pragma once
// The server logging settings as the Logging page holds them, and what the sender may change
// there. The default reads the numbered settings (the passwords live in the Secret Service
// and come with the Logging page: until then none is sent) and turns the switch off in them.
#include <QString>

namespace serverlog {

struct ServerLoggingSettings {
    bool on = false;
    QString templateText;  // the destinations, one per comma field
    QString users;         // comma-separated, by destination
    QString passwords;     // comma-separated, by destination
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
    virtual serverlog::ServerLoggingSettings settings();
    // The sender refused the unedited example: the switch goes off (and the sender stops).
    virtual void switchOff();
};
