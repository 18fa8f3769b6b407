#pragma once
// The web commands: what a request path names, whether it changes the station (and so needs
// the token), and its run on the main window with the reply text. Pages are served by their
// fixed names only.
#include <QString>
#include <functional>

#include "network/WebCommandTarget.h"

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

// Where a station command's reply goes, from the main thread: `reply` once; `waiting` before it
// when the reply waits for the operator's answer to a question on the station's screen (it may
// then come long after the server's reply time).
struct WebReplyTo {
    std::function<void(const WebReply&)> reply;
    std::function<void()> waiting;
};

// Runs a station command through the installed WebCommandTarget and replies to `to`: at once,
// or, for an insert that waits for the operator, once the operator has answered. Main thread.
void runWebCommand(const ParsedCommand& command, const WebReplyTo& to);
// The reply to an insert asked for over the web (InsertBreak, Insert, InsertCategory), by
// what became of it.
WebReply insertReply(WebCommand command, InsertOutcome outcome);
// Reads a page or the artwork from the Logs folder by its fixed name; the artwork only while
// `artworkIsCurrent` (the file holds the picture of the track on air). Any thread.
WebReply servePage(WebCommand page, const QString& logsFolder, bool artworkIsCurrent = true);

}  // namespace network
