/*
 * Takes played items from a queue and passes each to the servers of the request template. queue()
 * starts the timer, tick() removes at most one due item, and send() expands the address for each
 * destination and chooses file upload, TCP message or HTTP request by its scheme. HTTP answers
 * come back through onReply() and login(), which know a request only by the properties sendHttp()
 * put on its reply. The timer rests when the queue is empty or logging is off, and what is still
 * queued then stays there.
 */
#include "logging/server/ServerMetadataSender.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <iterator>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_logging.h"
#include "logging/server/ServerFileUploads.h"
#include "logging/server/ServerReplyText.h"
#include "logging/server/TcpMetadataLink.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

using serverlog::ServerDestination;
using serverlog::ServerLoggingSettings;

namespace {

const QString kTuneInHost = QStringLiteral("air.radiotime.com");
const QString kCaptionDomain = QStringLiteral(".zoom.us");

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

bool has(const QString& text, const QString& what) {
    return text.contains(what, Qt::CaseInsensitive);
}

}  // namespace

ServerMetadataSender::ServerMetadataSender() {
    timer_.setInterval(kPeriodMs);
    connect(&timer_, &QTimer::timeout, this,
            [this] { catchAll("zaRorur.LoggingShoutcastTimer.Action", [this] { tick(); }); });
    // The reply is released outside catchAll and with deleteLater, because a reply must not be
    // deleted directly while its own finished signal is being handled. A retry started by onReply
    // is a new reply and comes through here again.
    connect(&network_, &QNetworkAccessManager::finished, this, [this](QNetworkReply* reply) {
        catchAll("zaRorur.LogSockets.PageReceived", [this, reply] { onReply(reply); });
        reply->deleteLater();
    });
    connect(&network_, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* auth) {
                catchAll("zaRorur.LogSockets.AuthenticationRequired", [&] { login(reply, auth); });
            });
}

// A server asks for a login: the destination's own name and password, a few times per item.
// An empty name is the streaming servers' administrator, "admin", and once a server has
// refused a login, their source login, "source", for the rest of the run (the network layer
// never offers a refused login again, so the next offer is the other name); a name or
// password still empty is the first one of the Logging page's lists.
void ServerMetadataSender::login(QNetworkReply* reply, QAuthenticator* auth) {
    // The count lives on the reply, so each request has its own. With kMaxLogins at 4, tries 0 to
    // 3 get an answer; at the fifth question the authenticator is left unchanged, which makes the
    // network layer stop asking.
    const int tries = reply->property("logins").toInt();
    if (tries >= kMaxLogins) return;  // given up: the server's refusal is reported
    reply->setProperty("logins", tries + 1);
    QString user = reply->property("user").toString();
    QString password = reply->property("password").toString();
    if (user.isEmpty()) {
        // The second question of one request means that the first name was refused. The change is
        // kept in the member, so later requests with an empty name begin with "source".
        if (tries == 1) emptyUserDefault_ = QStringLiteral("source");
        if (reply->property("streamingServer").toBool()) user = emptyUserDefault_;
    }
    if (user.isEmpty()) user = reply->property("firstUser").toString();
    if (password.isEmpty()) password = reply->property("firstPassword").toString();
    auth->setUser(user);
    auth->setPassword(password);
}

ServerMetadataSender::~ServerMetadataSender() = default;

ServerMetadataSender& ServerMetadataSender::instance() {
    static auto* sender = new ServerMetadataSender;  // kept for the run
    return *sender;
}

void ServerMetadataSender::queue(Item item) {
    queue_.push_back(std::move(item));
    if (!timer_.isActive()) timer_.start();
}

void ServerMetadataSender::withdraw(std::int64_t record) {
    // The search runs from the back, so with records 5, 7, 5 in the queue withdraw(5) removes the
    // last one. base() of a reverse iterator points one element behind it, hence the std::next
    // before the conversion for erase. A record that is no longer queued changes nothing.
    const auto newest = std::find_if(queue_.rbegin(), queue_.rend(),
                                     [&](const Item& item) { return item.record == record; });
    if (newest != queue_.rend()) queue_.erase(std::next(newest).base());
}

void ServerMetadataSender::serverLoggingSwitched(bool on) {
    if (!on)
        timer_.stop();
    else if (!queue_.empty() && !timer_.isActive())
        timer_.start();
}

// An SFTP folder that is not absolute is taken from the login's home folder ("~/"), and every
// upload folder ends with "/".
QString ServerMetadataSender::uploadFolder(const QString& scheme, const QString& address) {
    // For sftp, "host/music" becomes "host/~/music/", while "host//srv/music" and "host/~joe" only
    // get the closing slash. A bare "host" becomes "host/" with either scheme.
    QString folder = address;
    const qsizetype slash = folder.indexOf(u'/');
    if (scheme == QLatin1String("sftp") && slash >= 0) {
        const QString path = folder.mid(slash + 1);
        if (!path.isEmpty() && !path.startsWith(u'/') && !path.startsWith(u'~'))
            folder = folder.left(slash + 1) + QStringLiteral("~/") + path;
    }
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

void ServerMetadataSender::tick() {
    if (queue_.empty()) {
        timer_.stop();
        return;
    }
    ServerLoggingSource& source = Seam<ServerLoggingSource>::get();
    // The settings are read again for every item that may go out, so an item is sent with the
    // template and accounts valid now, not those at the time it was queued.
    ServerLoggingSettings s = source.settings();
    if (!s.on) {
        timer_.stop();
        return;
    }
    const double delay = serverlog::serverDelaySeconds(s.templateText);
    const std::int64_t now = platform::ticks();
    const std::int64_t queued = queue_.front().ticks;
    // Ticks are sixtieths of a second: with a delay of 5 seconds the item goes out once more than
    // 300 ticks have passed, and at exactly 300 it still waits. If the tick count is now below the
    // queued one, the difference means nothing, so the item goes out at once instead of being
    // held. Only the front item is looked at, so the order of the queue is kept.
    if (!(double(now - queued) > 60.0 * delay || now < queued)) return;
    // The passwords come from the keyring in the background: until it has answered, the item
    // waits in the queue and the timer asks again.
    if (s.passwords.isEmpty()) {
        const std::optional<QString> passwords = source.passwords();
        if (!passwords) return;
        s.passwords = *passwords;
    }
    // A copy is needed because pop_front destroys the queued element. From here on the item is
    // used up: the returns below for an excluded category, an empty template or the example
    // address drop it and do not put it back.
    const Item item = queue_.front();
    serverLastProcessed_ = item.record;
    queue_.pop_front();
    if (item.record > 0 && encodedecode::inLoggingExcludeCategoriesList(item.record)) return;
    if (s.templateText.trimmed().isEmpty()) return;
    if (has(s.templateText, QStringLiteral("ADDRESS/")) ||
        has(s.templateText, QStringLiteral("ADDRESS:"))) {
        // While the preferences are visible the item is dropped without a warning and the switch
        // stays on.
        if (!s.preferencesVisible) {
            reportLine(
                QStringLiteral("Warning: Server Logging has been turned off because you "
                               "did not customize the example URL."));
            source.switchOff();
            timer_.stop();
        }
        return;
    }
    const QList<ServerDestination> destinations =
        serverlog::parseServerDestinations(s.templateText, s.users, s.passwords);
    // The limit of three matches the size of slots_, which sendHttp indexes with this position.
    // Further destinations of the template are ignored.
    for (int j = 0; j < destinations.size() && j < 3; ++j) send(j, destinations[j], item, s);
}

void ServerMetadataSender::send(int position, const ServerDestination& d, const Item& item,
                                const ServerLoggingSettings& s) {
    QString address = d.address;
    const bool captions = has(address, kCaptionDomain);
    // The placeholder has to be added before the expansion below, which fills it in.
    // buildHttpRequest relies on "&Content=" being there, as it cuts the caption out at that
    // point.
    if (captions && !has(address, QStringLiteral("&Content=")))
        address += QStringLiteral("&Content=%NowPlaying%");
    const QString expanded = serverlog::cleanServerRequest(
        serverlog::expandServerRequest(address, item.values, d.user, d.password, item.artwork));
    const QString scheme = d.scheme.toLower();
    if (scheme == QLatin1String("ftp") || scheme == QLatin1String("sftp")) {
        // The output files go up whole; the address names the server and its folder.
        const QString folder = uploadFolder(scheme, expanded.section(u'?', 0, 0));
        Seam<ServerFileUploads>::get().uploadOutputFiles(scheme + QStringLiteral("://") + folder,
                                                         d.user, d.password);
        return;
    }
    if (scheme == QLatin1String("tcp")) {
        sendTcp(d, expanded);
        return;
    }
    sendHttp(position, d, buildHttpRequest(d, expanded, s, item.values, captionCounter_), s);
}

ServerMetadataSender::HttpRequest ServerMetadataSender::buildHttpRequest(
    const ServerDestination& d, const QString& expandedAddress, const ServerLoggingSettings& s,
    const serverlog::ServerItemValues& values, int& captionCounter) {
    HttpRequest r;
    QString address = expandedAddress;
    QString scheme = d.scheme.toLower();
    // The order of these cases matters. The method setting counts only in HTTP mode, metadata
    // updates and the TuneIn host then force GET, and a caption address comes last and is always a
    // POST.
    r.post = s.modeText == QLatin1String("HTTP") && s.method == QLatin1String("Post");
    if (has(address, QStringLiteral("mode=updinfo")) ||
        has(address, QStringLiteral("admin/metadata?")) || has(address, kTuneInHost))
        r.post = false;
    r.captions = has(address, kCaptionDomain);
    if (r.captions) r.post = true;

    // "host:8000" gets "/admin.cgi?..." and "host:8000/" gets the same without a second slash,
    // while an address that already names a path is left as it is. Password and song are
    // percent-encoded because a "&" or "#" in them would otherwise end the query item or the
    // query.
    if (s.modeIndex == 0) {  // Shoutcast: a bare server address gets the update page
        const QString tail = QStringLiteral("admin.cgi?mode=updinfo&pass=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(d.password)) +
                             QStringLiteral("&song=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(values.nowPlaying));
        const qsizetype slash = address.indexOf(u'/');
        if (slash < 0)
            address += u'/' + tail;
        else if (slash == address.size() - 1)
            address += tail;
    }
    if (has(address, QStringLiteral("mode=updinfo")) && scheme == QLatin1String("https") &&
        d.port != 0 && d.port != 80 && d.port != 443) {
        scheme = QStringLiteral("http");
    }
    r.url = scheme + QStringLiteral("://") + address;

    if (r.post && r.captions) {
        // The caption is everything behind "&Content=", which is 9 characters long, up to a second
        // "&Content=" if there is one. "...&Content=Artist%20-%20Title" gives the body "Artist -
        // Title" and an address ending in "&seq=1&lang=en-US" for the first caption.
        const qsizetype at = r.url.indexOf(QLatin1String("&Content="), 0, Qt::CaseInsensitive);
        QString caption = r.url.mid(at + 9);
        const qsizetype second =
            caption.indexOf(QLatin1String("&Content="), 0, Qt::CaseInsensitive);
        if (second >= 0) caption = caption.left(second);
        caption = QUrl::fromPercentEncoding(caption.toUtf8());
        // The two characters backslash and n, as typed in the template, become one carriage
        // return.
        caption.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
        r.body = caption.toUtf8();
        // The counter is the caller's and is raised before use, so captions are numbered from 1
        // across all items. It is shared by all caption destinations.
        r.url =
            r.url.left(at).trimmed() + QStringLiteral("&seq=%1&lang=en-US").arg(++captionCounter);
    } else if (r.post) {
        const qsizetype q = r.url.indexOf(u'?');
        QUrlQuery form;
        if (q >= 0) {
            // The query moves from the address into the body. A repeated key keeps its last value:
            // "a=1&b=2&a=3" is posted as "b=2&a=3".
            const QString query = r.url.mid(q + 1).section(u'?', 0, 0);
            for (const QString& field : query.split(u'&', Qt::SkipEmptyParts)) {
                const QString key = field.section(u'=', 0, 0);
                // Decoding comes first so that a value which is already encoded is not encoded
                // twice; "%20" would otherwise arrive as "%2520".
                const QString value = QUrl::fromPercentEncoding(field.section(u'=', 1, 1).toUtf8());
                form.removeAllQueryItems(key);
                form.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
            }
            r.url = r.url.left(q).trimmed();
        }
        r.body = form.query(QUrl::FullyEncoded).toUtf8();
    }
    r.userAgent = has(r.url, QStringLiteral("admin.cgi?mode=updinfo"))
                      ? QStringLiteral("Mozilla/4.0")
                      : QStringLiteral("Kelvara/") + QCoreApplication::applicationVersion();
    return r;
}

void ServerMetadataSender::sendHttp(int position, const ServerDestination& d, const HttpRequest& r,
                                    const ServerLoggingSettings& s) {
    // An unanswered request of the previous item is given up for the new one. Aborting it emits
    // finished with OperationCanceledError, which onReply ignores. The slot is a QPointer, so it
    // is null once an earlier reply has been deleted.
    if (slots_[position]) slots_[position]->abort();  // one request per slot
    QUrl url(r.url, QUrl::TolerantMode);
    if (url.port() < 0) url.setPort(url.scheme() == QLatin1String("https") ? 443 : 80);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, r.userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nullptr;
    if (r.post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          r.captions ? QStringLiteral("text/plain")
                                     : QStringLiteral("application/x-www-form-urlencoded"));
        reply = network_.post(request, r.body);
    } else {
        reply = network_.get(request);
    }
    // These properties are all that onReply and login know of the request. Whatever is added here
    // must also be added to the list of names copied to the retry in onReply.
    reply->setProperty("position", position);
    reply->setProperty("user", d.user);
    reply->setProperty("password", d.password);
    // What a login of this request falls back on (login).
    reply->setProperty("streamingServer", s.modeText == QLatin1String("Icecast") ||
                                              s.modeText == QLatin1String("Shoutcast") ||
                                              has(d.address, QStringLiteral("mount=/")));
    reply->setProperty("firstUser", s.users.section(u',', 0, 0));
    reply->setProperty("firstPassword", s.passwords.section(u',', 0, 0));
    slots_[position] = reply;
}

void ServerMetadataSender::sendTcp(const ServerDestination& d, const QString& expanded) {
    const QString hostPart = expanded.section(u'/', 0, 0);
    const QString host = hostPart.section(u':', 0, 0);
    const quint16 port = static_cast<quint16>(d.port == 0 ? 23 : d.port);
    const QString key = host + u':' + QString::number(port);
    // The reference points into the hash, so assigning to it stores the new link there; nothing
    // may be inserted into tcpLinks_ while it is in use. Two destinations with the same host and
    // port share one link.
    TcpMetadataLink*& link = tcpLinks_[key];
    if (!link) link = new TcpMetadataLink(host, port, d.user, d.password);
    if (!link->parent()) link->setParent(this);
    // A link that is used again was made with the account of an earlier send, so the present one
    // is set each time.
    link->setAccount(d.user, d.password);
    const qsizetype slash = expanded.indexOf(u'/');
    // The part before the first slash only names the server: "host:23/TEXT=abc" sends "TEXT=abc".
    const QString message = slash < 0 ? expanded : expanded.mid(slash + 1);
    link->send(serverlog::decodeTcpMessage(message).toUtf8());
}

QString ServerMetadataSender::shownAddress(const QUrl& address, const QString& password) {
    const QString mask = QStringLiteral("********");
    // The comparison is made on decoded text, since the same password can be written in several
    // ways: "p@ss" is found in "p@ss" as well as in "p%40ss". An empty password matches nothing,
    // as every text contains the empty string.
    const auto holdsPassword = [&](QStringView encoded) {
        return !password.isEmpty() &&
               QUrl::fromPercentEncoding(encoded.toUtf8()).contains(password);
    };
    QUrl url = address;
    if (!url.password().isEmpty()) url.setPassword(mask);
    // The path is split while still encoded, so a "%2F" inside a segment does not count as a
    // separator. Setting it back in strict mode keeps the existing escapes as they are; the same
    // holds for the query below.
    QStringList segments = url.path(QUrl::FullyEncoded).split(u'/');
    for (QString& segment : segments)
        if (holdsPassword(segment)) segment = mask;
    url.setPath(segments.join(u'/'), QUrl::StrictMode);
    if (url.hasQuery()) {
        QStringList items = url.query(QUrl::FullyEncoded).split(u'&');
        for (QString& item : items) {
            const qsizetype equals = item.indexOf(u'=');
            // An item without "=" has equals at -1, so mid(0) checks the whole item, and the whole
            // item is masked. With "pass=secret" the key stays readable and "pass=********" is
            // shown.
            if (holdsPassword(QStringView(item).mid(equals + 1)))
                item = (equals < 0 ? QString() : item.left(equals + 1)) + mask;
        }
        url.setQuery(items.join(u'&'), QUrl::StrictMode);
    }
    if (holdsPassword(url.fragment(QUrl::FullyEncoded))) url.setFragment(mask);
    return url.toString();
}

QString ServerMetadataSender::masked(const QString& text, const QString& password) {
    // Replacing an empty string would insert the mask around every character of the text.
    if (password.isEmpty()) return text;
    QString out = text;
    out.replace(password, QStringLiteral("********"));
    out.replace(QString::fromLatin1(QUrl::toPercentEncoding(password)), QStringLiteral("********"));
    return out;
}

void ServerMetadataSender::onReply(QNetworkReply* reply) {
    const int position = reply->property("position").toInt();
    // The request was aborted by sendHttp for a newer one, so this is no answer of the server and
    // must not touch the failure record.
    if (reply->error() == QNetworkReply::OperationCanceledError) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray page = reply->readAll();
    const QUrl address = reply->request().url();
    const QString url = address.toString();
    const QString password = reply->property("password").toString();
    if (status >= 400) {
        const QString which = status == 401
                                  ? TR::TRUsernameOrPasswordIsIncorrectForServer() +
                                        QStringLiteral(" %1").arg(position + 1)
                                  : QStringLiteral("Error logging to server %1").arg(position + 1);
        // A server that refuses every track the same way is told once, until it takes one.
        if (!failures_.isNew(QString::number(status), QString::number(position))) return;
        reportLine(which + QStringLiteral(": ") + shownAddress(address, password));
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        Seam<encodedecode::ErrorReportService>::get().logLine(
            masked(serverlog::serverRespondedLine(status, reason, page), password));
        return;
    }
    // A reply without an HTTP status has 0 here; it counts neither as a refusal nor as a success.
    if (status > 0) failures_.succeeded(QString::number(position));
    // An Icecast server that will not take the update at its metadata address is asked once
    // more at its "metadata.xsl?" page, with the same login to fall back on.
    const qsizetype metadata = url.indexOf(QLatin1String("metadata?"), 0, Qt::CaseInsensitive);
    if (status == 200 && metadata >= 0 &&
        page.toLower().contains("mountpoint will not accept this url update")) {
        // The new address no longer contains "metadata?", so the answer to the retry cannot start
        // another one.
        QString again = url;
        again.replace(metadata, int(qstrlen("metadata?")), QStringLiteral("metadata.xsl?"));
        QNetworkRequest request(reply->request());
        request.setUrl(QUrl(again));
        QNetworkReply* retry = network_.get(request);
        // The copied login count makes the retry share the limit of its first request. Storing it
        // in the slot below lets the next item abort it like any other request.
        for (const char* name : {"position", "user", "password", "streamingServer", "firstUser",
                                 "firstPassword", "logins"})
            retry->setProperty(name, reply->property(name));
        slots_[position] = retry;
    }
}
