/*
 * Turns a request path into a command and carries the command out as a reply. The name is looked
 * up in a fixed table; runWebCommand then sends the three inserts to runInsert, which answers
 * through callbacks, and the rest to runAtOnce, whose reply is ready when it returns. Pages take
 * another way: servePage reads them from a folder and never asks the main window's target. No
 * state is kept here between calls.
 */
#include "network/WebCommands.h"

#include <QDir>
#include <QFile>
#include <array>
#include <utility>

#include "network/WebCommandTarget.h"

namespace network {
namespace {

struct Name {
    const char* text;
    WebCommand command;
};
// The names must be in lower case: parseWebCommand lowers the requested name and then compares
// exactly, so an entry with a capital would never match.
constexpr std::array<Name, 15> kNames = {{
    {"segue", WebCommand::Segue},
    {"insertbreak", WebCommand::InsertBreak},
    {"insert", WebCommand::Insert},
    {"insertcategory", WebCommand::InsertCategory},
    {"ruleson", WebCommand::RulesOn},
    {"rulesoff", WebCommand::RulesOff},
    {"rulesstatus", WebCommand::RulesStatus},
    {"adminon", WebCommand::AdminOn},
    {"adminoff", WebCommand::AdminOff},
    {"eventson", WebCommand::EventsOn},
    {"eventsoff", WebCommand::EventsOff},
    {"comingup", WebCommand::ComingUp},
    {"nowplaying", WebCommand::NowPlaying},
    {"recentlyplayed", WebCommand::RecentlyPlayed},
    {"artwork", WebCommand::Artwork},
}};

WebReply text(int status, const QString& body) { return textReply(status, body); }

// The extension is compared without regard to case, and one that is not listed is sent as plain
// text.
QByteArray typeOf(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QLatin1String("html") || e == QLatin1String("htm")) return "text/html; charset=utf-8";
    if (e == QLatin1String("xml")) return "application/xml";
    if (e == QLatin1String("json")) return "application/json";
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) return "image/jpeg";
    return "text/plain; charset=utf-8";
}

}  // namespace

WebReply textReply(int status, const QString& body) {
    WebReply r;
    r.status = status;
    r.body = body;
    return r;
}

// A name that is not in the table leaves the command at Unknown, which runAtOnce answers with 404.
ParsedCommand parseWebCommand(const QString& path, const QString& query) {
    ParsedCommand parsed;
    // The leading slash goes first; otherwise the first section would be empty and no name would
    // match.
    const QString rest = path.mid(1);
    const QString name = rest.section(u'/', 0, 0).toLower();
    for (const Name& n : kNames)
        if (name == QLatin1String(n.text)) parsed.command = n.command;
    // A second slash decides where the argument comes from. "/insert/love/me" gives "love/me", as
    // everything after the first separator is kept, inner slashes included. "/insert" with the
    // query "love" gives "love". "/insert/" with a query gives an empty argument, since the slash
    // is there and the query is then ignored.
    parsed.argument = rest.contains(u'/') ? rest.section(u'/', 1) : query;
    return parsed;
}

// A command added to the enum answers false here until it is listed, so one that changes the
// station must be added to the cases. RulesStatus falls to the default because it only reads.
bool changesStation(WebCommand c) {
    switch (c) {
        case WebCommand::Segue:
        case WebCommand::InsertBreak:
        case WebCommand::Insert:
        case WebCommand::InsertCategory:
        case WebCommand::RulesOn:
        case WebCommand::RulesOff:
        case WebCommand::AdminOn:
        case WebCommand::AdminOff:
        case WebCommand::EventsOn:
        case WebCommand::EventsOff:
            return true;
        default:
            return false;
    }
}

bool isPage(WebCommand c) {
    return c == WebCommand::ComingUp || c == WebCommand::NowPlaying ||
           c == WebCommand::RecentlyPlayed || c == WebCommand::Artwork;
}

// The command matters only for the wording. 409 stands for an insert held back by the operator's
// choice or by a question still open, 404 for nothing found, and 503 for a station that cannot
// carry it out.
WebReply insertReply(WebCommand command, InsertOutcome outcome) {
    const QString name = command == WebCommand::InsertBreak      ? QStringLiteral("Insert Break")
                         : command == WebCommand::InsertCategory ? QStringLiteral("Insert Category")
                                                                 : QStringLiteral("Insert");
    switch (outcome) {
        case InsertOutcome::Inserted:
            return text(200, name + QStringLiteral(" complete"));
        case InsertOutcome::Kept:
            return text(409,
                        name + QStringLiteral(" cancelled: the track that is playing was kept"));
        case InsertOutcome::AlreadyAsking:
            return text(409, name + QStringLiteral(" not done: another one waits for the "
                                                   "operator's answer"));
        case InsertOutcome::NotFound:
            return text(404, QStringLiteral("Not found"));
        case InsertOutcome::NoPlaylist:
            return text(503, QStringLiteral("No playlist"));
        case InsertOutcome::Quitting:
            return text(503, name + QStringLiteral(" not done: the station is quitting"));
        // Failed leaves the switch for the general reply at the end, which also covers a value
        // outside the enum.
        case InsertOutcome::Failed:
            break;
    }
    return text(503, QStringLiteral("Server Error"));
}

namespace {

// The commands that the station carries out at once.
WebReply runAtOnce(const ParsedCommand& parsed) {
    WebCommandTarget& w = Seam<WebCommandTarget>::get();
    const QString argument = parsed.argument.trimmed();
    switch (parsed.command) {
        case WebCommand::Segue:
            w.segue();
            return text(200, QStringLiteral("Segue complete"));
        case WebCommand::RulesOn:
            w.setRules(true);
            return text(200, QStringLiteral("Rules on"));
        case WebCommand::RulesOff:
            w.setRules(false);
            return text(200, QStringLiteral("Rules off"));
        case WebCommand::RulesStatus:
            return text(200,
                        w.rulesOn() ? QStringLiteral("Rules on") : QStringLiteral("Rules off"));
        case WebCommand::AdminOn:
            w.setAdminMode(true);
            return text(200, QStringLiteral("Admin on"));
        case WebCommand::AdminOff:
            w.setAdminMode(false);
            return text(200, QStringLiteral("Admin off"));
        case WebCommand::EventsOn:
            w.setEventsEnabled(true);
            return text(200, QStringLiteral("Events on"));
        case WebCommand::EventsOff:
            w.setEventsEnabled(false);
            return text(200, QStringLiteral("Events off"));
        default:
            // Unknown ends here, and so would a page command, since pages are served by servePage.
            return text(404, QStringLiteral("Unknown command"));
    }
}

// An insert, once its text or category is there to look for: its reply may wait for the
// operator's answer on the station's screen.
void runInsert(const ParsedCommand& parsed, const WebReplyTo& to) {
    WebCommandTarget& w = Seam<WebCommandTarget>::get();
    const QString argument = parsed.argument.trimmed();
    const WebCommand command = parsed.command;
    // Empty arguments are refused before the target is called, so blanks alone never start a
    // search. The argument is trimmed above, so "/insert/  " counts as empty too. `waiting` is not
    // called on this path.
    if (command == WebCommand::Insert && argument.isEmpty())
        return to.reply(text(400, QStringLiteral("Nothing to search for")));
    if (command == WebCommand::InsertCategory && argument.isEmpty())
        return to.reply(text(400, QStringLiteral("No category named")));
    // The callback holds its own copies of the command and the reply function: the operator may
    // answer long after runInsert has returned, when `parsed` and `to` may be gone. The outcome
    // becomes a status and text only at that moment.
    InsertReply reply{to.waiting, [command, reply = to.reply](InsertOutcome outcome) {
                          reply(insertReply(command, outcome));
                      }};
    if (command == WebCommand::InsertBreak)
        w.insertBreak(std::move(reply));
    else if (command == WebCommand::Insert)
        w.insertSearch(argument, std::move(reply));
    else
        w.insertCategory(argument, std::move(reply));
}

}  // namespace

void runWebCommand(const ParsedCommand& parsed, const WebReplyTo& to) {
    switch (parsed.command) {
        case WebCommand::InsertBreak:
        case WebCommand::Insert:
        case WebCommand::InsertCategory:
            return runInsert(parsed, to);
        default:
            return to.reply(runAtOnce(parsed));
    }
}

// The file name is built from the command alone; no text of the request enters it. Every failure,
// from a missing folder to a file that does not open, ends in a 404 reply.
WebReply servePage(WebCommand page, const QString& logsFolder, bool artworkIsCurrent) {
    // After a failed write the file still holds an earlier track's picture.
    if (page == WebCommand::Artwork && !artworkIsCurrent)
        return text(404, QStringLiteral("Not available"));
    QString stem;
    switch (page) {
        case WebCommand::ComingUp:
            stem = QStringLiteral("ComingUp");
            break;
        case WebCommand::NowPlaying:
            stem = QStringLiteral("NowPlaying");
            break;
        case WebCommand::RecentlyPlayed:
            stem = QStringLiteral("RecentlyPlayed");
            break;
        case WebCommand::Artwork:
            // The picture shares its stem with the now-playing page; the extension tells them
            // apart below.
            stem = QStringLiteral("NowPlaying");
            break;
        default:
            return text(404, QStringLiteral("Unknown page"));
    }
    const QDir dir(logsFolder);
    QStringList names;
    // An empty folder name is checked for itself because QDir takes it as the working directory,
    // which would exist and be listed.
    if (!logsFolder.isEmpty() && dir.exists())
        names = dir.entryList({stem + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    // The artwork is the JPEG; a page is the templated one, else the text line.
    QString chosen;
    // The last fitting name wins, and the list is sorted by name: with NowPlaying.html,
    // NowPlaying.jpg, NowPlaying.txt and NowPlaying.xml in the folder, the page is the xml file
    // and the artwork is the jpg file.
    for (const QString& n : names) {
        const QString ext = n.section(u'.', -1).toLower();
        const bool jpeg = ext == QLatin1String("jpg");
        if (page == WebCommand::Artwork ? jpeg : (!jpeg && ext != QLatin1String("txt"))) chosen = n;
    }
    // The text line is taken only when the loop found no templated page. The artwork has no such
    // fallback.
    if (chosen.isEmpty() && page != WebCommand::Artwork &&
        names.contains(stem + QStringLiteral(".txt")))
        chosen = stem + QStringLiteral(".txt");
    if (chosen.isEmpty()) return text(404, QStringLiteral("Not available"));
    QFile file(dir.filePath(chosen));
    // The file can vanish or be replaced between the listing and this open, so a failure gets the
    // same reply as a missing page.
    if (!file.open(QIODevice::ReadOnly)) return text(404, QStringLiteral("Not available"));
    WebReply reply;
    // At most 8 MiB are held in memory for a reply; what a longer file has beyond that is not
    // sent.
    reply.file = file.read(8 * 1024 * 1024);
    reply.contentType = typeOf(chosen.section(u'.', -1));
    return reply;
}

}  // namespace network
