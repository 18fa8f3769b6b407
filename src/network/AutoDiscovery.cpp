/*
 * Keeps a list of the stations heard over UDP and settles which of them share this station's
 * library. Each waiting datagram is decoded with the group's key, checked for repeats and passed
 * to handle, which finds or adds the sender's entry and acts on the message number. Replies go to
 * all known destinations, so one meant for a single station names it in its first tab-separated
 * field. The exchange runs from question to library answer to link or unlink, and reload requests
 * count only after a link. stop empties the list, so links must be made again after a new start.
 */
#include "network/AutoDiscovery.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QNetworkDatagram>
#include <QVersionNumber>
#include <utility>

#include "core/CatchAll.h"

namespace network {
namespace {

// The largest number of members kept: a group is a handful of stations.
constexpr int kMaxMembers = 64;

// Versions compare number by number, not as text: "2.9" is older than "2.10". A text that starts
// with no number reads as an empty version, older than a numbered one.
bool olderThan(const QString& theirs, const QString& ours) {
    return QVersionNumber::fromString(theirs) < QVersionNumber::fromString(ours);
}

}  // namespace

AutoDiscovery::AutoDiscovery(LibrarySyncHost& host, QObject* parent)
    : QObject(parent), host_(host), now_([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    connect(&socket_, &QUdpSocket::readyRead, this, [this] {
        catchAll("network1.AutoDiscovery1.DataAvailable", [this] { readPending(); });
    });
}

bool AutoDiscovery::start(const Options& options, QString* error) {
    // Done before the options are checked, so a start that fails leaves no earlier session running
    // and no members listed.
    stop();
    if (options.key.isEmpty() || options.id.isEmpty()) {
        if (error) *error = QStringLiteral("the station group has no secret");
        return false;
    }
    options_ = options;
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!socket_.bind(options.bind, options.port, mode)) {
        if (error) *error = socket_.errorString();
        return false;
    }
    // Without multicast on this network the listed peers still reach each other.
    if (!options_.group.isNull() && !socket_.joinMulticastGroup(options_.group))
        options_.group = QHostAddress();
    return true;
}

void AutoDiscovery::stop() {
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.close();
    members_.clear();
    emit membersChanged();
}

QList<AutoDiscovery::Member> AutoDiscovery::syncedPeers() const {
    QList<Member> linked;
    for (const Member& member : members_)
        if (member.linked) linked.append(member);
    return linked;
}

// An endpoint counts once, by address and port together. The addresses members were last heard
// from are added so that a station neither listed as a peer nor reached by multicast still gets
// its answers.
QList<AutoDiscovery::Endpoint> AutoDiscovery::destinations() const {
    QList<Endpoint> to;
    if (!options_.group.isNull()) to.append({options_.group, options_.port});
    for (const Endpoint& peer : options_.peers)
        if (!to.contains(peer)) to.append(peer);
    for (const Member& member : members_)
        if (!to.contains(member.from)) to.append(member.from);
    return to;
}

// The same signed bytes with one stamp go to each destination. A station reached both by multicast
// and at its own address gets two equal copies, and its replay check drops the second. Nothing is
// sent while the socket is not bound.
void AutoDiscovery::SendMessageToGroup(int command, const QString& data) {
    if (!isRunning()) return;
    const QByteArray bytes =
        sync::encode({command, options_.id, stamps_.next(now_()), data.toUtf8()}, options_.key);
    if (bytes.isEmpty()) return;
    for (const Endpoint& to : destinations()) socket_.writeDatagram(bytes, to.address, to.port);
}

void AutoDiscovery::readPending() {
    while (socket_.hasPendingDatagrams()) {
        // One byte more than the limit is read, so an oversized datagram shows as too long instead
        // of being cut to a length that fits.
        const QNetworkDatagram received = socket_.receiveDatagram(sync::kMaxDatagram + 1);
        const std::optional<sync::Datagram> datagram = sync::decode(received.data(), options_.key);
        // Multicast can bring back this station's own datagrams; they are dropped here so that it
        // never becomes its own member.
        if (!datagram || datagram->sender == options_.id) continue;
        if (!replays_.accept(datagram->sender, datagram->stamp, now_())) continue;
        QHostAddress address = received.senderAddress();
        // An IPv4 sender may be reported as an IPv6-mapped address, which QHostAddress does not
        // count as equal to the plain form. Without the conversion destinations() could hold the
        // same peer twice.
        if (address.protocol() == QAbstractSocket::IPv6Protocol) {
            bool isV4 = false;
            const quint32 v4 = address.toIPv4Address(&isV4);
            if (isV4) address = QHostAddress(v4);
        }
        handle(*datagram, {address, quint16(received.senderPort())});
    }
}

// Finds the sender's entry and refreshes its address, or adds an unlinked one. The reference holds
// only until members_ next changes in size.
AutoDiscovery::Member& AutoDiscovery::memberFor(const QString& id, const Endpoint& from) {
    for (Member& member : members_) {
        if (member.id != id) continue;
        member.from = from;
        return member;
    }
    // With 64 entries held, a 65th station takes the place of the one added first, however
    // recently that one was heard.
    if (members_.size() >= kMaxMembers) members_.removeFirst();
    members_.append({id, QString(), QString(), from, false});
    return members_.last();
}

void AutoDiscovery::handle(const sync::Datagram& datagram, const Endpoint& from) {
    Member& member = memberFor(datagram.sender, from);
    const QString data = QString::fromUtf8(datagram.data);
    const QStringList fields = data.split(u'\t');
    // value(0) gives an empty text when the field is missing, so short data cannot run past the
    // list.
    const bool toMe = fields.value(0) == options_.id;
    switch (datagram.message) {
        case sync::kWhoSharesMyLibrary:
            answerWhoShares(datagram.sender);
            break;
        case sync::kLibraryAnswer:
            if (toMe) linkDecision(member, fields);
            break;
        case sync::kLink:
            if (toMe) linkedBy(member, true, fields.value(1));
            break;
        case sync::kUnlink:
            if (toMe) linkedBy(member, false, QString());
            break;
        case sync::kNameAnnounce:
            member.name = data.left(255);
            break;
        case sync::kReload:
        case sync::kReloadSafety:
            reloadRequest(member);
            break;
        case sync::kReloaded:
            if (toMe && member.linked) emit reloadConfirmed(member.id);
            break;
        default:
            break;
    }
    emit membersChanged();
}

// A keyed digest of the library file's details: equal digests mean the same file, and the
// datagram shows nothing of where the data folder is.
QByteArray AutoDiscovery::fingerprintDigest() {
    const QByteArray fingerprint = host_.libraryFingerprint();
    if (fingerprint.isEmpty()) return {};  // no library file: nothing to share
    // Hex digits contain no tab, so the digest stays one field when the receiver splits the
    // answer.
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("library\n") + fingerprint,
                                            options_.key, QCryptographicHash::Sha256)
        .toHex();
}

void AutoDiscovery::answerWhoShares(const QString& asker) {
    SendMessageToGroup(sync::kNameAnnounce, host_.systemName());
    // The fields are the asker's id, this station's version and the digest. Without a library file
    // the digest is empty, which the asker takes as a different library.
    SendMessageToGroup(sync::kLibraryAnswer, asker + u'\t' + options_.version + u'\t' +
                                                 QString::fromLatin1(fingerprintDigest()));
}

// The asker's side: the same library links the two stations (3), another unlinks them (4).
void AutoDiscovery::linkDecision(Member& member, const QStringList& fields) {
    const QByteArray ours = fingerprintDigest();
    // Two stations that both lack a library file are not a match: an empty digest of our own rules
    // the link out.
    const bool same = fields.size() >= 3 && !ours.isEmpty() && fields[2].toLatin1() == ours;
    const QString id = member.id;
    const QString version = fields.value(1);
    linkedBy(member, same, version);
    if (same)
        SendMessageToGroup(sync::kLink, id + u'\t' + options_.version);
    else
        SendMessageToGroup(sync::kUnlink, id);
}

void AutoDiscovery::linkedBy(Member& member, bool linked, const QString& version) {
    member.linked = linked;
    // An empty version, as an unlink passes, keeps the one already known.
    if (!version.isEmpty()) member.version = version.left(32);
    if (linked && !member.version.isEmpty() && olderThan(member.version, options_.version))
        host_.olderVersionLinked();
}

void AutoDiscovery::reloadRequest(const Member& member) {
    if (!member.linked) return;
    const qint64 now = now_();
    // The interval is shared by all members: after a reload at 1,000 ms, a request at 60,999 is
    // dropped and one at 61,000 passes. The flag lets the first request through whatever the clock
    // reads.
    if (reloaded_ && now - lastReloadMs_ < kReloadIntervalMs) return;
    reloaded_ = true;
    lastReloadMs_ = now;
    if (!reloadAskers_.contains(member.id)) reloadAskers_.append(member.id);
    host_.reloadAsked();
}

void AutoDiscovery::confirmReload() {
    // The list is emptied as it is taken, so each asker is told once per reload.
    for (const QString& asker : std::exchange(reloadAskers_, {}))
        SendMessageToGroup(sync::kReloaded, asker);
}

}  // namespace network
