/*
 * Compares snapshots of the card list and the device folder, and emits `changed` only when two
 * differ. Folder events reach check() through the settle timer; if the folder can't be watched at
 * construction, a repeating poll calls it directly as well. Both paths share `last_`, so a change
 * seen by one is not reported again by the other.
 */
#include "platform/audio/AudioDeviceWatcher.h"

#include <QDir>
#include <QFile>

#include "platform/audio/AudioErrors.h"

AudioDeviceWatcher::AudioDeviceWatcher(QObject* parent, QString deviceFolder, QString cardList,
                                       int settleMs)
    : QObject(parent), deviceFolder_(std::move(deviceFolder)), cardList_(std::move(cardList)) {
    // Taken before any timer can fire, so devices present at startup count as known and emit
    // nothing.
    last_ = signature();
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    connect(&settle_, &QTimer::timeout, this,
            [this] { audioerrors::guarded("AudioDeviceWatcher.check", [this] { check(); }); });
    // Starting a running timer restarts its interval, so check() waits until the events pause.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    if (!QDir(deviceFolder_).exists() || !watcher_.addPath(deviceFolder_)) {
        // The folder may appear later (the first card) or not be watchable: look now and then.
        poll_.setInterval(3000);
        connect(&poll_, &QTimer::timeout, this, [this] {
            audioerrors::guarded("AudioDeviceWatcher.poll", [this] {
                // An empty directory list means no watch took hold yet; polling goes on even after
                // one does.
                if (watcher_.directories().isEmpty() && QDir(deviceFolder_).exists())
                    watcher_.addPath(deviceFolder_);
                check();
            });
        });
        poll_.start();
    }
}

QByteArray AudioDeviceWatcher::signature() const {
    QByteArray sig;
    QFile cards(cardList_);
    if (cards.open(QIODevice::ReadOnly)) sig = cards.readAll();
    // Device nodes are listed only with QDir::System; sorting by name keeps equal contents
    // byte-identical.
    for (const QString& name :
         QDir(deviceFolder_)
             .entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        sig += '\n' + name.toUtf8();
    return sig;
}

void AudioDeviceWatcher::check() {
    const QByteArray now = signature();
    if (now == last_) return;
    // Stored before the signal, so a slot that runs the event loop cannot report the same change
    // twice.
    last_ = now;
    emit changed();
}
