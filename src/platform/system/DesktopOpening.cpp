#include "platform/system/DesktopOpening.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace platform {
namespace {

std::function<bool(const QUrl&)>& replacement() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// xdg-open ends with a status other than 0 when it found nothing to open the address with
// (3) or the program it chose failed (4). It runs with an argument list, never a shell
// line, and may take as long as the program it starts.
void openWithXdgOpen(const QString& xdgOpen, const QUrl& address, std::function<void()> failed) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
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
    process->start(xdgOpen, {address.toString(QUrl::FullyEncoded)});
}

}  // namespace

void openWithDesktop(const QUrl& address, std::function<void()> failed) {
    if (replacement()) {
        if (!replacement()(address) && failed) failed();
        return;
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty() && QCoreApplication::instance()) {
        openWithXdgOpen(xdgOpen, address, std::move(failed));
        return;
    }
    if (!QDesktopServices::openUrl(address) && failed) failed();
}

void setDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    replacement() = std::move(opener);
}

}  // namespace platform
