#pragma once
// Runs one command-line tool at a time with administrator rights and collects what it writes.
// On this desktop the rights come from polkit: the tool is started as `pkexec <command>
// <arguments...>`, each argument handed over unchanged as one argument (no shell ever sees a
// command string), and polkit's agent asks for the password. The tool must be named by its
// full path and pkexec is taken from /usr/bin or /bin, so no search path chooses either.
// polkit asks for each tool on its own (its policy decides whether a granted right is kept
// for a while), and it takes no password from the program. The tool's standard output is
// collected without blocking, every 10 ms while it runs; DataAvailable runs when new output
// came, Completed once no tool is running. Main thread.
//
// Error numbers: 0 none (also when the operator dismissed the password request: pkexec's
// status 126 after the end); 1 refused, the previous tool still runs; negative: the tool
// could not be started (the launcher is missing or the tool is not an executable named by
// its full path, -1), polkit refused the rights (-127), or the tool ended with a failure
// status (minus that status); positive other than 1: reading its output failed.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QProcess;
class QTimer;

class AuthorizationShell final : public QObject {
  public:
    AuthorizationShell();
    // Credentials for the request; kept in memory only, never written anywhere. polkit's
    // agent asks the operator itself, so they are held for callers that pass them and go no
    // further.
    AuthorizationShell(const QString& userName, const QString& password);
    ~AuthorizationShell() override;

    // Ignored while a request has been made (until Close or Reset).
    void SetUsernameAndPassword(const QString& userName, const QString& password);
    // Starts `command` (an absolute path) with `arguments` as root; true when it runs.
    bool AuthorizeAndExecute(const QString& command, const QStringList& arguments = {});
    // Collects what the tool wrote so far, then runs the callbacks.
    void Poll();
    bool IsLive() const { return live_; }
    std::int64_t ErrorNumber() const { return errNum_; }
    // The output collected (UTF-8), kept or taken.
    QString Result() const { return QString::fromUtf8(buffer_); }
    QString ReadAll();
    // To the tool's input while it runs; nothing otherwise.
    void Write(const QString& text);
    void WriteLine(const QString& text) { Write(text + QLatin1Char('\n')); }
    // Forgets the request (a later start asks again); a running tool is left to end, its input
    // closed.
    void Close();
    // Close, and the error, output and state cleared; credentials remain.
    void Reset();

    std::function<void()> DataAvailable;
    std::function<void()> Completed;

    // The program that grants the rights ("pkexec"; tests run the tool directly with "env").
    static void setLauncherForTesting(const QString& launcher);

  private:
    void finished(int exitCode);
    void startPolling();

    QProcess* process_ = nullptr;
    QTimer* pollTimer_ = nullptr;  // made by the first start, dropped by Close
    QByteArray buffer_;
    std::int64_t errNum_ = 0;
    bool live_ = false;
    bool requested_ = false;  // a request for the rights has been made
    std::optional<std::pair<QString, QString>> usernamePassword_;
};
