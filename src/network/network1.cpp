/*
 * Runs the network window and what it switches: the web command server, the station's name and the
 * library sync group. Secrets are fetched through fromKeyring, so starting the server or joining
 * the group only asks for one, and listen or joinGroup finishes the work when the answer comes.
 * The counters serverStarts_ and groupJoins_ mark answers that a later start or stop has
 * overtaken. showState and showPeers redraw the window from the present state and may be called at
 * any point after construction.
 */
#include "network/network1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTimer>
#include <memory>
#include <utility>

#include "controls/WindowKeys.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb_fileSupport.h"
#include "network/SyncSecret.h"
#include "network/WebCommandToken.h"
#include "platform/Seam.h"
#include "platform/secrets/KeyringThread.h"

namespace network {
namespace {

namespace keyringthread = platform::keyringthread;

// Null until the first call of instance(); exists() lets a caller ask without making the window.
network1* theWindow = nullptr;

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

// A slash in the name would split it into two folders when the path is built. "North/South: 1"
// becomes "North-South- 1".
QString folderSafe(QString name) {
    name.replace(u'/', u'-');
    name.replace(u':', u'-');
    return name;
}

// "host:port" entries, separated by commas, spaces or line ends; the port defaults to ours.
QList<AutoDiscovery::Endpoint> peersFrom(const QString& text, quint16 port) {
    QList<AutoDiscovery::Endpoint> peers;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& entry : text.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.lastIndexOf(u':');
        // Only numeric addresses pass. QHostAddress looks up no names, so "studio2:4000" gives a
        // null address and is dropped by the check below.
        QHostAddress address(colon > 0 ? entry.left(colon) : entry);
        bool ok = false;
        const int entryPort = colon > 0 ? entry.mid(colon + 1).toInt(&ok) : int(port);
        if (colon <= 0) ok = true;
        // An entry that does not fit is left out silently and the others still count. The range is
        // checked while the port is still an int, because 65537 would become 1 when narrowed to
        // quint16.
        if (!address.isNull() && ok && entryPort > 0 && entryPort < 65536)
            peers.append({address, quint16(entryPort)});
    }
    return peers;
}

}  // namespace

network1& network1::instance() {
    if (!theWindow) theWindow = new network1;  // kept for the run
    return *theWindow;
}

bool network1::exists() { return theWindow != nullptr; }

network1::network1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("network1"));
    setWindowTitle(tr("Network"));
    KelvaraSystemName = new myEditField(this);
    KelvaraSystemName->setObjectName(QStringLiteral("KelvaraSystemName"));
    QString name = encodedecode::resRead(SettingsIds::SystemName);
    if (name.trimmed().isEmpty()) {
        // Made once, in the language of the moment, and kept as the stored name.
        name = defaultSystemName();
        encodedecode::resWrite(name, SettingsIds::SystemName, {}, true);
    }
    KelvaraSystemName->setText(name);
    EnableWebCommands = new QCheckBox(TR::TREnableWebCommandInterface(), this);
    EnableWebCommands->setObjectName(QStringLiteral("EnableWebCommands"));
    EnableWebCommands->setToolTip(TR::TRKelvaraNetworkWebHelp());
    EnableWebCommands->setChecked(encodedecode::resRead(SettingsIds::WebCommandsEnabled) ==
                                  QLatin1String("1"));
    where_ = new QLabel(this);
    where_->setObjectName(QStringLiteral("WebCommandListening"));
    token_ = new myEditField(this);
    token_->setReadOnly(true);
    token_->setObjectName(QStringLiteral("WebCommandToken"));
    renew_ = new QPushButton(tr("New Token"), this);
    renew_->setObjectName(QStringLiteral("RenewWebCommandToken"));
    refused_ = new QLabel(this);
    refused_->setObjectName(QStringLiteral("WebCommandsRefused"));

    auto* tokenRow = new QHBoxLayout;
    tokenRow->addWidget(token_, 1);
    tokenRow->addWidget(renew_);
    auto* form = new QFormLayout(this);
    form->addRow(TR::TRThisKelvaraSystemName(), KelvaraSystemName);
    form->addRow(EnableWebCommands);
    form->addRow(tr("Listening on:"), where_);
    form->addRow(tr("Command token:"), tokenRow);
    form->addRow(refused_);

    syncOn_ = new QCheckBox(tr("Share the library with the other stations"), this);
    syncOn_->setObjectName(QStringLiteral("LibrarySyncOn"));
    syncOn_->setChecked(encodedecode::resRead(SettingsIds::LibrarySyncOn) == QLatin1String("1"));
    // The field starts empty even when a secret is stored; it serves for typing a new one, not for
    // showing the old.
    secret_ = new myEditField(this);
    secret_->setObjectName(QStringLiteral("LibrarySyncSecret"));
    secret_->setEchoMode(QLineEdit::Password);
    // Short enough to show whole beside the Use Secret button.
    secret_->setPlaceholderText(tr("same on every station"));
    auto* useSecret = new QPushButton(tr("Use Secret"), this);
    useSecret->setObjectName(QStringLiteral("UseLibrarySyncSecret"));
    auto* secretRow = new QHBoxLayout;
    secretRow->addWidget(secret_, 1);
    secretRow->addWidget(useSecret);
    peers_ = new QListWidget(this);
    peers_->setObjectName(QStringLiteral("LibrarySyncPeers"));
    sharingPeers_ = new QListWidget(this);
    sharingPeers_->setObjectName(QStringLiteral("LibrarySharingPeers"));
    form->addRow(syncOn_);
    form->addRow(tr("Group secret:"), secretRow);
    form->addRow(TR::TROtherKelvaraSystemsInNetwork(), peers_);
    form->addRow(TR::TRSystemsSharingThisLibrary(), sharingPeers_);

    // The signals are connected after the boxes have their stored state. setChecked emits toggled
    // on a change, so an earlier connection would start the server or the sync while the window is
    // still being built; those starts belong to initNetwork and initAuto.
    connect(syncOn_, &QCheckBox::toggled, this,
            [this] { catchAll("network1.LibrarySyncOn.Action", [this] { syncSwitched(); }); });
    connect(useSecret, &QPushButton::clicked, this,
            [this] { catchAll("network1.UseSecret.Action", [this] { this->useSecret(); }); });
    connect(&sync_.AutoDiscovery1, &AutoDiscovery::membersChanged, this, [this] {
        catchAll("network1.AutoDiscovery1.MembersChanged", [this] { showPeers(); });
    });

    connect(EnableWebCommands, &QCheckBox::toggled, this, [this] {
        catchAll("network1.EnableWebCommands.Action", [this] { EnableWebCommands_Action(); });
    });
    // editingFinished comes on Return or when the field loses focus, not at each keystroke, so the
    // logs folder is not renamed for every letter typed.
    connect(KelvaraSystemName, &QLineEdit::editingFinished, this, [this] {
        catchAll("network1.KelvaraSystemName.TextChanged", [this] { systemNameChanged(); });
    });
    connect(renew_, &QPushButton::clicked, this,
            [this] { catchAll("network1.RenewToken.Action", [this] { renewToken(); }); });
    // Comes last because it uses the labels, the token field, the button and the form layout made
    // above.
    showState();
}

network1::~network1() = default;

// Starts from the defaults of Options and replaces only what the settings give in usable form. An
// empty or unreadable port leaves 42099, and so does 0, which in Options would mean any free port.
WebCommandServer::Options network1::optionsFromSettings(const QByteArray& token) {
    WebCommandServer::Options o;
    const QHostAddress address(encodedecode::resRead(SettingsIds::WebCommandsAddress).trimmed());
    if (!address.isNull()) o.address = address;
    bool ok = false;
    const int port = encodedecode::resRead(SettingsIds::WebCommandsPort).trimmed().toInt(&ok);
    if (ok && port > 0 && port < 65536) o.port = quint16(port);
    o.token = token;
    return o;
}

// The token comes from the keyring in the background: the server listens once it has come
// (or the keyring has failed, and then refuses the station's commands). A stop or another
// start meanwhile makes that answer stale.
void network1::startServer() {
    // Each start takes a number of its own. If this one takes 5 and the server is switched off
    // before the keyring answers, stopServer raises the counter to 6, and the answer that carries
    // 5 is dropped.
    const int start = ++serverStarts_;
    // The callers run showState right after this method, and the flag makes it say that the
    // keyring is awaited.
    waitingForKeyring_ = true;
    notListening_.clear();
    fromKeyring(
        "network1.startServer", ensureWebCommandToken,
        [this, start](const KeptToken& kept) {
            if (start == serverStarts_) listen(kept);
        },
        [this, start](const KeptToken& kept) {
            if (start == serverStarts_) tokenCameLate(kept);
        });
}

// `fetch` runs on the keyring's thread and `then` on the main thread with what it gave, each
// under the catch-all with the action's name.
void network1::fromKeyring(const char* name, std::function<QByteArray(QString*)> fetch,
                           std::function<void(const KeptToken&)> then,
                           std::function<void(const KeptToken&)> late) {
    // Shared by the keyring's answer and the timer below. Whichever comes first sets it and calls
    // `then`, so `then` is called once at most; a timer that comes second does nothing, and a
    // keyring answer that comes second goes to `late` if there is one. Both run on the main
    // thread, so a plain bool is enough.
    auto answered = std::make_shared<bool>(false);
    keyringthread::later<KeptToken>(
        this,
        [name, fetch = std::move(fetch)] {
            // Declared outside the catch-all so that there is still a result to return, with an
            // empty token, when fetch ends in an exception.
            KeptToken kept;
            catchAll(name, [&] { kept.token = fetch(&kept.error); });
            return kept;
        },
        [name, then, late = std::move(late), answered](const KeptToken& kept) {
            catchAll(name, [&] {
                if (!std::exchange(*answered, true))
                    then(kept);
                else if (late)
                    late(kept);
            });
        });
    // The time-out does not stop the fetch, which goes on and may still be answered to `late`. The
    // timer is tied to this window and does not fire once it is destroyed. The seconds in the
    // message come from a whole-number division: a limit of 2500 ms would read as 2.
    QTimer::singleShot(kKeyringAnswerMs, this, [name, then, answered] {
        catchAll(name, [&] {
            if (std::exchange(*answered, true)) return;
            then({{},
                  QStringLiteral("the keyring did not answer within %1 seconds")
                      .arg(kKeyringAnswerMs / 1000)});
        });
    });
}

// Used for the first start, for a late token and for a renewed one; each time the server is
// started anew with the token given. An empty token still starts it, so pages and the rules status
// can be served while the commands that change the station are refused.
void network1::listen(const KeptToken& kept) {
    waitingForKeyring_ = false;
    // Also the sign showState goes by: text here brings up the line about refused commands, and
    // empty text hides it.
    noToken_ = kept.token.isEmpty() ? kept.error : QString();
    if (kept.token.isEmpty())
        reportLine(QStringLiteral("Web commands that change the station are refused: no command "
                                  "token could be kept (%1).")
                       .arg(kept.error));
    const WebCommandServer::Options options = optionsFromSettings(kept.token);
    QString why;
    if (server_.start(options, &why)) {
        // Taken over only after a successful start, so the window shows the options really in use.
        listenedWith_ = options;
        notListening_.clear();
    } else {
        notListening_ = why;
        reportLine(QStringLiteral("The web command server could not listen on %1 port %2: %3")
                       .arg(options.address.toString())
                       .arg(options.port)
                       .arg(why));
    }
    showState();
}

// The keyring answered after its time was up, and the server went on without a token: a token
// it gives now is taken, and said to be; a failure was told already.
void network1::tokenCameLate(const KeptToken& kept) {
    // A server that could not listen when the time ran out is not tried again here, even if a
    // token has come.
    if (kept.token.isEmpty() || !server_.isListening()) return;
    listen(kept);
    // listen starts the server anew and may fail, so the good news is logged only if it is
    // listening again.
    if (server_.isListening())
        reportLine(
            QStringLiteral("The keyring answered late: the web commands that change the "
                           "station are taken again with the command token."));
}

void network1::stopServer() {
    // Raised here as well as in startServer, or a keyring answer still on its way would start the
    // server again after it was stopped.
    ++serverStarts_;
    waitingForKeyring_ = false;
    notListening_.clear();
    noToken_.clear();
    server_.stop();
}

// The running server keeps its old token until the keyring has stored the new one, and goes on
// with the old one if that fails. No start number is needed: if the server was switched off
// meanwhile, the new token just stays in the keyring for the next start.
void network1::renewToken() {
    const auto useNewToken = [this](const KeptToken& kept) {
        if (!kept.token.isEmpty() && server_.isListening()) listen(kept);
        showState();
    };
    fromKeyring(
        "network1.RenewToken.Action", renewWebCommandToken,
        [this, useNewToken](const KeptToken& kept) {
            // Reached with an empty token both when the keyring refuses and when it is too slow.
            // In the second case a token that arrives later is still put to use by the same
            // function, passed as `late`.
            if (kept.token.isEmpty())
                reportLine(QStringLiteral("The web command token could not be stored: ") +
                           kept.error);
            useNewToken(kept);
        },
        useNewToken);
}

void network1::initNetwork() {
    if (encodedecode::resRead(SettingsIds::WebCommandsEnabled) == QLatin1String("1")) startServer();
    showState();
}

void network1::EnableWebCommands_Action() {
    const bool on = EnableWebCommands->isChecked();
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::WebCommandsEnabled, {}, true);
    if (on)
        startServer();
    else
        stopServer();
    // After switching on, this mostly shows the waiting text; listen redraws once the token has
    // come or the time is up.
    showState();
}

// Both calls raise their counters, so a start or join that still waits for the keyring comes to
// nothing. A token renewal or a new secret that ends later finds neither the server nor the group
// running and starts nothing.
void network1::closeNetwork() {
    stopServer();
    leaveGroup();
}

void network1::systemNameChanged() {
    const QString name = KelvaraSystemName->text().trimmed();
    const QString stored = encodedecode::resRead(SettingsIds::SystemName).trimmed();
    // Leaving the field without a change also ends the editing, so an equal name stops here before
    // any folder is touched.
    if (name == stored) return;
    // The folder comes first and the name is stored only if that went well, so the two stay in
    // step. On a refusal the field gets the stored name back; setText does not emit
    // editingFinished, so this does not run again.
    if (!checkRenameLogsFolder(name)) {
        KelvaraSystemName->setText(stored);
        return;
    }
    encodedecode::resWrite(name, SettingsIds::SystemName, {}, true);
    sync_.AutoDiscovery1.SendMessageToGroup(sync::kNameAnnounce, name);
}

// True means that the name may be used, which includes the cases with nothing to rename.
bool network1::checkRenameLogsFolder(const QString& name) {
    const QString own = encodedecode::resRead(SettingsIds::SharedLogsFolderName);
    if (own.isEmpty() || encodedecode::libpath().isEmpty()) return true;  // the shared "Logs"
    QDir logs(QDir(encodedecode::libpath()).filePath(QStringLiteral("Logs")));
    const QString renamed = QStringLiteral("Logs for ") + folderSafe(name);
    // Different names can lead to one folder: "Studio/2" and "Studio:2" both give "Logs for
    // Studio-2". This must come before the next check, which would otherwise take the station's
    // own folder for another station's.
    if (renamed == own) return true;
    if (logs.exists(renamed)) {
        Seam<encodedecode::AlertService>::get().dialog(
            TR::TRTheKelvaraSystemNameIsAlreadyInuse_PleaseChooseAUniqueName_());
        return false;
    }
    // A folder not made yet is made under the new name when it is first needed.
    if (logs.exists(own) && !logs.rename(own, renamed)) {
        reportLine(QStringLiteral("The logs folder \"%1\" could not be renamed to \"%2\".")
                       .arg(own, renamed));
        return false;
    }
    // Written after the rename, so the setting does not name a folder that the rename failed to
    // make.
    encodedecode::resWrite(renamed, SettingsIds::SharedLogsFolderName, {}, true);
    // The program's current logs folder is moved along only if it is the one just renamed; logs
    // kept elsewhere stay where they are.
    if (QDir(encodedecode::logsFolder()) == QDir(logs.filePath(own)))
        encodedecode::setLogsFolder(logs.filePath(renamed));
    return true;
}

AutoDiscovery::Options network1::syncOptionsFromSettings(const QByteArray& key) {
    AutoDiscovery::Options o;
    bool ok = false;
    const int port = encodedecode::resRead(SettingsIds::LibrarySyncPort).trimmed().toInt(&ok);
    if (ok && port > 0 && port < 65536) o.port = quint16(port);
    // The port must be settled before this line, because entries without one of their own take it.
    o.peers = peersFrom(encodedecode::resRead(SettingsIds::LibrarySyncPeers), o.port);
    // Listed stations only: no multicast to the whole network.
    if (!o.peers.isEmpty()) o.group = QHostAddress();
    o.key = key;
    // The process number tells apart two programs running on one machine, whose first part is the
    // same.
    o.id = libraryfile::machineIdentity().left(13) + u':' +
           QString::number(QCoreApplication::applicationPid());
    o.version = QCoreApplication::applicationVersion();
    return o;
}

// The group's secret comes from the keyring in the background: the station joins once it
// has come. Leaving the group (or joining again) meanwhile makes that answer stale.
void network1::initAuto() {
    // The setting is read again on every call, so callers must store it before they call.
    if (encodedecode::resRead(SettingsIds::LibrarySyncOn) != QLatin1String("1")) return;
    const int join = ++groupJoins_;
    fromKeyring(
        "network1.initAuto", ensureSyncSecret,
        [this, join](const KeptToken& kept) {
            if (join == groupJoins_) joinGroup(kept);
        },
        [this, join](const KeptToken& kept) {
            // An empty late answer is passed over, because the time-out has already reported the
            // sync as off.
            if (join == groupJoins_ && !kept.token.isEmpty()) joinGroup(kept);
        });
}

void network1::joinGroup(const KeptToken& secret) {
    // Without a secret the station does not join at all, unlike the web server, which goes on
    // without its token.
    if (secret.token.isEmpty()) {
        reportLine(QStringLiteral("The library sync is off: no group secret could be kept (%1).")
                       .arg(secret.error));
        return;
    }
    const AutoDiscovery::Options options = syncOptionsFromSettings(secret.token);
    QString error;
    if (!sync_.initAuto(options, &error))
        reportLine(QStringLiteral("The library sync could not use UDP port %1: %2")
                       .arg(options.port)
                       .arg(error));
    showPeers();
}

void network1::leaveGroup() {
    // Makes a join that still waits for the keyring stale, so it cannot bring the station back
    // into the group after it has left.
    ++groupJoins_;
    sync_.AutoDiscovery1.stop();
}

void network1::syncSwitched() {
    const bool on = syncOn_->isChecked();
    // Must be stored before initAuto, which reads this setting and returns at once unless it is
    // "1".
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::LibrarySyncOn, {}, true);
    if (on)
        initAuto();
    else
        leaveGroup();
    showPeers();
}

// The secret typed is checked at once and stored in the background; the station joins again
// with it once the keyring has taken it.
void network1::useSecret() {
    const QByteArray secret = secret_->text().toUtf8();
    QString error;
    if (!syncSecretFits(secret, &error)) {
        Seam<encodedecode::AlertService>::get().dialog(
            QStringLiteral("The group secret was not stored: ") + error);
        return;
    }
    // The field is emptied as soon as the text has passed the check; the copy in `secret` is what
    // the keyring's thread works with.
    secret_->clear();
    // Put in the form fromKeyring expects: the trimmed secret when it was stored, and an empty
    // result with the reason in `error` when it was not.
    const auto store = [secret](QString* error) {
        return storeSyncSecret(secret, error) ? secret.trimmed() : QByteArray();
    };
    const auto joinWithIt = [this](const KeptToken& kept) {
        // initAuto fetches the secret from the keyring again and joins with it. With the sync off
        // nothing is joined, and the stored secret waits for the next time it is switched on.
        if (!kept.token.isEmpty() && sync_.AutoDiscovery1.isRunning()) initAuto();
    };
    fromKeyring(
        "network1.UseSecret.Action", store,
        [joinWithIt](const KeptToken& kept) {
            if (kept.token.isEmpty())
                Seam<encodedecode::AlertService>::get().dialog(
                    QStringLiteral("The group secret was not stored: ") + kept.error);
            joinWithIt(kept);
        },
        joinWithIt);
}

// Both lists are rebuilt from the members known now. The second holds only the linked ones, and a
// member that has not given a name appears under its address.
void network1::showPeers() {
    peers_->clear();
    sharingPeers_->clear();
    for (const AutoDiscovery::Member& member : sync_.AutoDiscovery1.members()) {
        const QString name = member.name.isEmpty() ? member.from.address.toString() : member.name;
        peers_->addItem(name);
        if (member.linked) sharingPeers_->addItem(name);
    }
}

QString network1::defaultSystemName() {
    QString address = QStringLiteral("127.0.0.1");
    for (const QHostAddress& local : QNetworkInterface::allAddresses()) {
        if (local.protocol() != QAbstractSocket::IPv4Protocol || local.isLoopback()) continue;
        address = local.toString();
        break;
    }
    return TR::TRKelvaraSystem() + QStringLiteral(" (") + address.section(u'.', 3, 3) +
           QLatin1Char(')');
}

void network1::showState() {
    if (server_.isListening()) {
        const WebCommandServer::Options& o = listenedWith_;
        where_->setText(QStringLiteral("%1 port %2").arg(o.address.toString()).arg(server_.port()));
        token_->setText(QString::fromLatin1(o.token));
        // The field's hint stays short enough to show whole in it; why there is no token is
        // said on the lines below it, each as long as it needs.
        token_->setPlaceholderText(noToken_.isEmpty() ? QString() : tr("none"));
        refused_->setText(noToken_.isEmpty()
                              ? QString()
                              : tr("The commands that change the station are refused:\n"
                                   "no command token could be kept (%1).")
                                    .arg(noToken_));
    } else {
        // Waiting is tested first: startServer clears notListening_, so the text would otherwise
        // be the plain "not listening" while the token is on its way.
        where_->setText(waitingForKeyring_        ? tr("not listening yet: waiting for the keyring")
                        : notListening_.isEmpty() ? tr("not listening")
                                                  : tr("not listening: %1").arg(notListening_));
        token_->clear();
        token_->setPlaceholderText(QString());
        refused_->clear();
    }
    // The cast relies on the constructor having installed a QFormLayout. The whole row is hidden
    // while there is nothing to say, so it leaves no gap in the form.
    static_cast<QFormLayout*>(layout())->setRowVisible(refused_, !refused_->text().isEmpty());
    // A new token is handed to the running server, so renewing is offered only while there is one.
    renew_->setEnabled(server_.isListening());
}

void network1::dialog(QWidget* parent) {
    // The flag has to be given again: setParent without it would place the window inside the
    // parent as an ordinary child. setParent also hides the window, which show() below makes good.
    if (parent && parentWidget() != parent) setParent(parent, Qt::Dialog);
    showState();
    if (sync_.AutoDiscovery1.isRunning()) {
        sync_.AutoDiscovery1.SendMessageToGroup(sync::kNameAnnounce,
                                                KelvaraSystemName->text().trimmed());
        sync_.AutoDiscovery1.SendMessageToGroup(sync::kWhoSharesMyLibrary, QString());
    }
    // Lists the members known at this moment; later changes reach the lists through
    // membersChanged.
    showPeers();
    show();
    windowkeys::takeKeys(this);
}

}  // namespace network
