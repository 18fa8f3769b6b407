#include "tools/AuthorizationShell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "core/CatchAll.h"

namespace {

QString& launcher() {
    static QString name = QStringLiteral("pkexec");
    return name;
}

// pkexec's statuses for a request the operator dismissed and for one polkit refused.
constexpr int kDismissed = 126;
constexpr int kNotAuthorized = 127;
constexpr int kPollMs = 10;

// The launcher by its full path, found only in the system's own folders: a folder the
// caller's PATH puts first never stands in for the program that grants the rights.
QString launcherPath() {
    if (QDir::isAbsolutePath(launcher())) return launcher();
    return QStandardPaths::findExecutable(launcher(),
                                          {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// Only a tool named by its full path runs with raised rights, so that no search path decides
// which program that is.
bool isToolPath(const QString& command) {
    const QFileInfo tool(command);
    return QDir::isAbsolutePath(command) && tool.isFile() && tool.isExecutable();
}

}  // namespace

AuthorizationShell::AuthorizationShell() = default;

AuthorizationShell::AuthorizationShell(const QString& userName, const QString& password) {
    SetUsernameAndPassword(userName, password);
}

AuthorizationShell::~AuthorizationShell() { Close(); }

void AuthorizationShell::setLauncherForTesting(const QString& name) {
    launcher() = name.isEmpty() ? QStringLiteral("pkexec") : name;
}

void AuthorizationShell::SetUsernameAndPassword(const QString& userName, const QString& password) {
    if (requested_) return;
    usernamePassword_ = std::make_pair(userName, password);
}

bool AuthorizationShell::AuthorizeAndExecute(const QString& command, const QStringList& arguments) {
    if (live_) {
        errNum_ = 1;
        return false;
    }
    const QString grant = launcherPath();
    if (grant.isEmpty() || !isToolPath(command)) {
        errNum_ = -1;
        return false;
    }
    requested_ = true;
    if (process_) process_->deleteLater();
    process_ = new QProcess(this);
    // The tool's output is its standard output; what it writes to its error stream goes to
    // the program's own.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::finished, this, [this](int exitCode) {
        catchAll("AuthorizationShell.finished", [&] { finished(exitCode); });
    });
    // The launcher takes the tool's path and its arguments as separate arguments of its own.
    process_->start(grant, QStringList{command} + arguments);
    if (!process_->waitForStarted(5000)) {
        errNum_ = -1;
        process_->deleteLater();
        process_ = nullptr;
        return false;
    }
    errNum_ = 0;
    live_ = true;
    startPolling();
    return true;
}

void AuthorizationShell::startPolling() {
    if (!pollTimer_) {
        pollTimer_ = new QTimer(this);
        pollTimer_->setInterval(kPollMs);
        connect(pollTimer_, &QTimer::timeout, this, [this] {
            catchAll("AuthorizationShell.PollTimer", [this] {
                if (live_) Poll();
                if (!live_) pollTimer_->stop();
            });
        });
    }
    pollTimer_->setSingleShot(false);
    pollTimer_->start();
}

void AuthorizationShell::Poll() {
    QByteArray collected;
    if (live_ && process_) collected = process_->readAll();
    buffer_ += collected;
    if (!collected.isEmpty() && DataAvailable) DataAvailable();
    if (!live_ && Completed) Completed();
}

void AuthorizationShell::finished(int exitCode) {
    if (process_) buffer_ += process_->readAll();
    live_ = false;
    if (exitCode == kDismissed)
        errNum_ = 0;
    else if (exitCode != 0)
        errNum_ = -exitCode;
    Poll();
}

QString AuthorizationShell::ReadAll() {
    const QString text = Result();
    buffer_.clear();
    return text;
}

void AuthorizationShell::Write(const QString& text) {
    if (live_ && process_) process_->write(text.toUtf8());
}

void AuthorizationShell::Close() {
    requested_ = false;
    delete pollTimer_;
    pollTimer_ = nullptr;
    if (process_) {
        // A tool still running is left to end (and then goes): its input is closed, so one
        // that reads it ends too; its output no longer comes here.
        process_->disconnect(this);
        if (live_) {
            process_->closeWriteChannel();
            process_->setParent(nullptr);
            connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
        } else {
            process_->deleteLater();
        }
        process_ = nullptr;
    }
    live_ = false;
}

void AuthorizationShell::Reset() {
    Close();
    errNum_ = 0;
    buffer_.clear();
}
