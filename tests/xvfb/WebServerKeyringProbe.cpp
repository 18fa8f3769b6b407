// The web command server where the desktop's keyring cannot give the command token, on the
// program as main() builds it under a real X server with a window manager, its server switched
// on and asked over TCP. Four runs, each a process of its own on a home of its own:
// - nobus: no session bus named at all (DBUS_SESSION_BUS_ADDRESS unset, no bus socket in the
//   runtime folder), as on a bare X session, with a dbus-launch standing by that never answers
//   (in a mount namespace of the run's own, where the system allows one): the program starts
//   no bus of its own, so dbus-launch never runs, and nothing of the program waits on it.
// - nokeyring: a session bus on which no keyring serves (nor can be started).
// - silentkeyring: a real keyring that takes the calls and never answers (its daemon stopped).
// - porttaken: the keyring answers, but another program holds the server's port.
// In the first three the server listens, answers the commands that only read, refuses those
// that change the station as without a token, says why once in the report window, and the
// network window says why they are refused; in the last it says once why the server does not
// listen, and so does the network window. Each run then ends by its own quit.
// Exit status 0 when every check holds.
#include <signal.h>
#include <sys/mount.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <algorithm>
#include <cstdio>

#include "app/KelvaraApplication.h"
#include "app/menus/MenuMainWindow.h"
#include "core/SettingsIds.h"
#include "logging/report1.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "network/network1.h"
#include "platform/secrets/KeyringThread.h"
#include "support/PrivateBus.h"
#include "support/PrivateMounts.h"
#include "support/SignalChild.h"
#include "support/StoredSetting.h"
#include "support/TestKeyring.h"
#include "support/WebCommandAnswer.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/XDriver.h"

namespace {

using probesteps::check;
using probesteps::onMain;

// Where the stand-in dbus-launch leaves its mark when it is run.
QString launcherMark() { return QDir::home().filePath(QStringLiteral("dbus-launch-ran")); }

// A dbus-launch that never answers, standing over the system's folder of programs in a mount
// namespace of this process's own: the D-Bus library runs it to start a bus where the session
// names none. False (said) where the system allows no such namespace or mount. Before any
// thread is started.
bool standASilentLauncher() {
    const QString folder = QDir::home().filePath(QStringLiteral("launcher"));
    QDir().mkpath(folder);
    QFile script(folder + QStringLiteral("/dbus-launch"));
    if (!script.open(QIODevice::WriteOnly)) return false;
    script.write("#!/bin/sh\ntouch '" + QFile::encodeName(launcherMark()) + "'\nexec sleep 600\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ExeOther | QFileDevice::ReadOther);
    const QByteArray options = "lowerdir=" + QFile::encodeName(folder) + ":/usr/bin";
    const bool stood = privatemounts::enter() &&
                       ::mount("overlay", "/usr/bin", "overlay", 0, options.constData()) == 0;
    if (!stood) std::printf("  (no mount namespace here: no dbus-launch stands by)\n");
    return stood;
}

class KeyringSteps {
  public:
    KeyringSteps(form1& w, quint16 port) : w_(w), port_(port) {}

    // The server listens without a token: `reasons` are the words for why the keyring gave
    // none, one of which the report window and the network window say.
    int runRefusing(const QStringList& reasons) {
        check(xdriver::waitFor(
                  [] {
                      return onMain(
                          [] { return network::network1::instance().server().isListening(); });
                  },
                  30000),
              QStringLiteral("the web command server listens"));
        const WebCommandAnswer status = webCommand(port_, "/RulesStatus", {});
        check(status.status == 200 && status.body == "Rules off",
              QStringLiteral("a command that only reads is answered (%1: %2)")
                  .arg(status.status)
                  .arg(QString::fromUtf8(status.body)));
        const WebCommandAnswer refused = webCommand(port_, "/RulesOn", "made-up");
        check(refused.status == 401 && refused.body == "A command token is needed",
              QStringLiteral("a command that changes the station is refused (%1: %2)")
                  .arg(refused.status)
                  .arg(QString::fromUtf8(refused.body)));
        check(!onMain([] { return Seam<AutomationSwitches>::get().RulesEnabled(); }),
              QStringLiteral("the refused command changed nothing"));
        const QString told = toldOnce(QStringLiteral(
            "Web commands that change the station are refused: no command token could be kept ("));
        const auto saysWhy = [&](const QString& text) {
            return std::any_of(reasons.begin(), reasons.end(),
                               [&](const QString& reason) { return text.contains(reason); });
        };
        check(saysWhy(told), QStringLiteral("the report window says why (%1)").arg(told));
        const auto [where, why] = networkWindow();
        check(where == QStringLiteral("127.0.0.1 port %1").arg(port_),
              QStringLiteral("the network window says where the server listens (%1)").arg(where));
        check(saysWhy(why) && why.contains(QStringLiteral("refused")),
              QStringLiteral("the network window says why the commands are refused (%1)").arg(why));
        return probesteps::failures() == 0 ? 0 : 1;
    }

    int runPortTaken() {
        const QString why = QStringLiteral("port %1 is in use").arg(port_);
        const QString told = toldOnce(QStringLiteral("The web command server could not listen"));
        check(told.endsWith(
                  QStringLiteral("could not listen on 127.0.0.1 port %1: %2").arg(port_).arg(why)),
              QStringLiteral("the report window says why (%1)").arg(told));
        check(!onMain([] { return network::network1::instance().server().isListening(); }),
              QStringLiteral("the server does not listen"));
        const auto [where, refused] = networkWindow();
        check(where == QStringLiteral("not listening: ") + why,
              QStringLiteral("the network window says why the server does not listen (%1)")
                  .arg(where));
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The report window's one line that holds `line`, after the keyring's thread has ended the
    // work it was given (an answer it gave after its time was up included).
    QString toldOnce(const QString& line) {
        check(platform::keyringthread::settle(60000),
              QStringLiteral("the keyring's thread ends its work"));
        const QStringList lines = onMain([&] {
            QCoreApplication::processEvents();
            return report1::instance().text().split(u'\n').filter(line);
        });
        check(lines.size() == 1, QStringLiteral("the report window says once: %1 (%2 times)")
                                     .arg(line)
                                     .arg(lines.size()));
        return lines.value(0);
    }

    // The network window's "Listening on" text and the lines under its token field that say
    // why the station's commands are refused (empty while they do not show).
    std::pair<QString, QString> networkWindow() {
        return onMain([&] {
            network::network1& net = network::network1::instance();
            net.dialog(&w_);
            const auto* where = net.findChild<QLabel*>(QStringLiteral("WebCommandListening"));
            const auto* refused = net.findChild<QLabel*>(QStringLiteral("WebCommandsRefused"));
            std::pair<QString, QString> said{
                where ? where->text() : QString(),
                refused && refused->isVisible() ? refused->text() : QString()};
            net.close();
            return said;
        });
    }

    form1& w_;
    const quint16 port_;
};

int runOne(int argc, char** argv, const QByteArray& run, quint16 port) {
    const bool launcherStands = run == "nobus" && standASilentLauncher();
    KelvaraApplication app(argc, argv);
    probeprogram::nameTheProgram();
    programopening::storeSetting(SettingsIds::WebCommandsEnabled, QStringLiteral("1"));
    programopening::storeSetting(SettingsIds::WebCommandsPort, QString::number(port));
    Program program;
    // The report window left up: its lines are read.
    form1* window = probeprogram::openWindowAsStarted(program);
    if (!window) return 1;
    KeyringSteps steps(*window, port);
    const int status = probeprogram::runStepsBeside(app, program, [&] {
        if (run == "porttaken") return steps.runPortTaken();
        if (run == "nokeyring")
            return steps.runRefusing({QStringLiteral("the Secret Service does not answer")});
        // Its calls time out as its time is up.
        if (run == "silentkeyring")
            return steps.runRefusing({QStringLiteral("the keyring did not answer within 5 seconds"),
                                      QStringLiteral("Did not receive a reply")});
        return steps.runRefusing({QStringLiteral("no session bus")});
    });
    if (launcherStands)
        check(!QFile::exists(launcherMark()),
              QStringLiteral("the program started no bus of its own (dbus-launch never ran)"));
    std::printf("%d checks failed\n", probesteps::failures());
    return status == 0 && probesteps::failures() == 0 ? 0 : 1;
}

// Runs `run` in a home of its own with the session bus address `bus` (none when empty).
bool runIn(const char* self, const char* run, const QString& bus, quint16 port) {
    if (bus.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toUtf8());
    std::printf("--- the %s run\n", run);
    const bool passed =
        probeprogram::runInAHomeOfItsOwn(self, QString::fromLatin1(run),
                                         {QStringLiteral("--run"), QString::fromLatin1(run),
                                          QStringLiteral("--port"), QString::number(port)},
                                         300000);
    if (!passed) std::printf("FAILED: the %s run\n", run);
    return passed;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A run: "--run <nobus|nokeyring|silentkeyring|porttaken> --port <port>".
    if (argc == 5 && QByteArray(argv[1]) == "--run")
        return runOne(argc, argv, QByteArray(argv[2]), quint16(QByteArray(argv[4]).toUInt()));
    QCoreApplication app(argc, argv);
    // A bus where nothing serves the keyring, and none can be started there (no service files).
    const PrivateBus bare(PrivateBus::Users::Everyone);
    const PrivateKeyring keyring;
    if (bare.address.isEmpty() || !keyring.why.isEmpty()) {
        std::printf("SKIP: %s\n",
                    bare.address.isEmpty() ? "no dbus-daemon here" : qPrintable(keyring.why));
        return 77;
    }
    const QString keyringBus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    int failed = 0;
    failed += !runIn(argv[0], "nobus", {}, freeLoopbackPort());
    failed += !runIn(argv[0], "nokeyring", bare.address, freeLoopbackPort());
    {
        QTcpServer holder;
        holder.listen(QHostAddress::LocalHost, 0);
        failed += !runIn(argv[0], "porttaken", keyringBus, holder.serverPort());
    }
    // The keyring's daemon stopped: it holds its name on the bus and answers nothing.
    const qint64 daemon = keyring.keyring->daemon.processId();
    signalChild(pid_t(daemon), SIGSTOP);
    failed += !runIn(argv[0], "silentkeyring", keyringBus, freeLoopbackPort());
    signalChild(pid_t(daemon), SIGCONT);
    return failed == 0 ? 0 : 1;
}
