#pragma once
// The network library sync of one station: its discovery-group member (AutoDiscovery1), the
// request that makes the linked stations reload after this one saved (callSyncedToReload),
// and the reload itself when a linked station asks for it (reloadLibTimer_Action). The
// reload runs from a timer on the main loop, never inside the socket's handler. The asking
// station waits behind the wait window for every linked station to say it reloaded: then it
// says all were synced; after the time-out it names those that did not answer.
#include <QObject>
#include <QTimer>
#include <functional>

#include "network/AutoDiscovery.h"

namespace network {

class LibraryReloadTarget;

// The receiving side's reload of the shared library, in its order: the start-up flag on;
// events off; the play queue kept in a backup; the library loaded; the events list read
// again; the queue restored; events as they were and the library shown again; the flag
// cleared. The flag and the events switch are put back even when a step fails.
void reloadSharedLibrary(LibraryReloadTarget& target);

class LibrarySync : public QObject, private LibrarySyncHost {
    Q_OBJECT
  public:
    // How long the wait window stays while the linked stations reload, at most.
    static constexpr int kReloadErrorTimeOutMs = 5000;

    // `target` null: the one the program installed.
    explicit LibrarySync(LibraryReloadTarget* target = nullptr, QObject* parent = nullptr);

    AutoDiscovery AutoDiscovery1;

    // Joins the group and announces this station: its name (411), then "who shares my
    // library?" (1). False with `error` when the socket cannot be bound.
    bool initAuto(const AutoDiscovery::Options& options, QString* error);
    // Saves the library and asks every linked station to reload it (86, then 85).
    void callSyncedToReload();
    void reloadLibTimer_Action();

    // What names this station and identifies its library file (tests give their own).
    std::function<QString()> systemNameSource;
    std::function<QByteArray()> fingerprintSource;

    // The library file's identity as this station sees it: the library folder's name, the
    // database file's length and modification time.
    static QByteArray dataFolderFingerprint();

  signals:
    void reloaded();

  private:
    QString systemName() override;
    QByteArray libraryFingerprint() override;
    void olderVersionLinked() override;
    void reloadAsked() override;
    LibraryReloadTarget& target();
    void reloadConfirmed(const QString& memberId);
    void reloadTimedOut();

    LibraryReloadTarget* target_;
    QTimer reloadLibTimer_;
    QTimer reloadErrorTimeOut_;
    // The linked stations asked to reload that have not answered yet: id and name.
    QList<std::pair<QString, QString>> awaiting_;
};

}  // namespace network
