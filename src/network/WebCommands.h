#pragma once
// The web commands: what a request path names, whether it changes the station (and so needs
// the token), and its run on the main window with the reply text. Pages are served by their
// fixed names only.
#include <QString>

namespace network {

struct WebReply {
    int status = 200;
    QString body;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray file;  // a served page or picture (then `body` is unused)
};

WebReply textReply(int status, const QString& body);

enum class WebCommand {
    Unknown,
    Segue,
    InsertBreak,
    Insert,
    InsertCategory,
    RulesOn,
    RulesOff,
    RulesStatus,
    AdminOn,
    AdminOff,
    EventsOn,
    EventsOff,
    ComingUp,
    NowPlaying,
    RecentlyPlayed,
    Artwork,
};

// "/Segue", "/insert/some words" or "/insert?some words": the command (case ignored) and
// its argument.
struct ParsedCommand {
    WebCommand command = WebCommand::Unknown;
    QString argument;
};
ParsedCommand parseWebCommand(const QString& path, const QString& query);

bool changesStation(WebCommand command);
bool isPage(WebCommand command);

// Runs a station command through the installed WebCommandTarget. Main thread.
WebReply runWebCommand(const ParsedCommand& command);
// Reads a page or the artwork from the Logs folder by its fixed name; the artwork only while
// `artworkIsCurrent` (the file holds the picture of the track on air). Any thread.
WebReply servePage(WebCommand page, const QString& logsFolder, bool artworkIsCurrent = true);

}  // namespace network
