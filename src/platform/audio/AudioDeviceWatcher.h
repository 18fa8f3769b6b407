#pragma once
// Notices that the system's sound devices changed (a card plugged in or removed): the
// kernel's sound device folder is watched, and the list of cards compared, since PortAudio
// itself has no hot-plug events. A burst of device-node changes gives one `changed`, half a
// second after the last. Lives on the main thread; the signal arrives there.
#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class AudioDeviceWatcher : public QObject {
    Q_OBJECT
  public:
    // The folders are the system's; tests pass their own.
    explicit AudioDeviceWatcher(QObject* parent = nullptr,
                                QString deviceFolder = QStringLiteral("/dev/snd"),
                                QString cardList = QStringLiteral("/proc/asound/cards"),
                                int settleMs = 500);

    // The current signature of the devices (the card list and the device nodes).
    QByteArray signature() const;

  signals:
    void changed();

  private:
    void check();

    QString deviceFolder_;
    QString cardList_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer poll_;  // for systems where the folder cannot be watched
    QByteArray last_;
};
