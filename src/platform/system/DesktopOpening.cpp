#include "platform/system/DesktopOpening.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace platform {
namespace {

std::function<bool(const QUrl&)>& replacement() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool isWebPage(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The program that opens the address and the arguments before it: xdg-open, else what the
// desktop names (the browser of DEFAULT_BROWSER or BROWSER for a web page, the desktop's own
// opener), else a browser of the usual names for a web page; empty when there is none.
QStringList openerFor(const QUrl& address) {
    QStringList candidates{QStringLiteral("xdg-open")};
    if (isWebPage(address)) {
        QString named = qEnvironmentVariable("DEFAULT_BROWSER");
        if (named.isEmpty()) named = qEnvironmentVariable("BROWSER");
        if (!named.isEmpty()) candidates << named;
    }
    candidates << QStringLiteral("kde-open5") << QStringLiteral("kde-open")
               << QStringLiteral("gnome-open");
    if (isWebPage(address))
        candidates << QStringLiteral("google-chrome") << QStringLiteral("firefox")
                   << QStringLiteral("mozilla") << QStringLiteral("opera");
    for (const QString& candidate : candidates) {
        QStringList command = QProcess::splitCommand(candidate);
        if (command.isEmpty()) continue;
        const QString found = QStandardPaths::findExecutable(command.front());
        if (found.isEmpty()) continue;
        command.front() = found;
        return command;
    }
    return {};
}

// The opener ends with a status other than 0 when it found nothing to open the address with
// (xdg-open's 3) or the program it chose failed (4). It runs with an argument list, never a
// shell line, and may take as long as the program it starts. What it and that program write
// is theirs: the operator is told of a failure by the program's own notice.
void launch(QStringList command, const QUrl& address, std::function<void()> failed) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto done = std::make_shared<bool>(false);
    const auto finish = [process, done, failed](bool opened) {
        if (*done) return;
        *done = true;
        process->deleteLater();
        if (!opened && failed) failed();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) finish(false);
                     });
    const QString program = command.takeFirst();
    process->start(program, command << address.toString(QUrl::FullyEncoded));
}

}  // namespace

void openWithDesktop(const QUrl& address, std::function<void()> failed) {
    if (replacement()) {
        if (!replacement()(address) && failed) failed();
        return;
    }
    const QStringList opener = openerFor(address);
    QCoreApplication* app = QCoreApplication::instance();
    if (!opener.isEmpty() && app) {
        launch(opener, address, std::move(failed));
        return;
    }
    // Told once the click or the menu command that asked has been handled, as a launch that
    // failed is.
    if (!failed) return;
    if (app)
        QTimer::singleShot(0, app, std::move(failed));
    else
        failed();
}

void setDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    replacement() = std::move(opener);
}

}  // namespace platform
