#pragma once
// Re-lists the output devices and routes every output again when the system's devices
// change. The trigger is our device watcher (the system has no default-output listener that
// PortAudio could give us); before the preferences re-route, the engine takes in what
// changed: only the streams of devices that went are reopened, and nothing on air stops for
// a device that came (an input device, a microphone, changes no output at all), unless it is
// a device an output is set to: then the list is read at once and the outputs go back on
// it. A new device list that the engine can only read once nothing plays is looked for
// again every second, and listed and routed once it has been read.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <memory>

class AudioDeviceWatcher;

// What the handler calls on the preferences window (zaRorur). Each call catches and reports
// its own errors.
class OutputPreferences {
  public:
    enum class Popup { PlaylistOutput, CueOutput };
    virtual ~OutputPreferences();
    // The devices the outputs are set to, as stored (played elsewhere while missing).
    virtual QStringList storedOutputDevices() = 0;
    virtual void DeckOutListDevices(Popup popup) = 0;
    virtual void PlistOutUpdate(bool force) = 0;
    virtual void CueOutUpdate(bool force) = 0;
    virtual void HotKeysOutUpdate() = 0;
};

class MyCoreAudioListenerMBS : public QObject {
    Q_OBJECT
  public:
    // The listened property is the default output device of the system object (1, "dOut",
    // "glob", 0); here any change of the sound devices stands for it. With no watcher given,
    // one on the system's devices is made.
    MyCoreAudioListenerMBS(OutputPreferences& prefs,
                           std::unique_ptr<AudioDeviceWatcher> watcher = nullptr,
                           QObject* parent = nullptr);
    ~MyCoreAudioListenerMBS() override;

    // The handler: the engine takes in the change, then the outputs are re-listed and
    // re-routed (main thread).
    void Event_Changed();
    // A new device list waits for the engine to read it.
    bool relistWaiting() const { return relist_.isActive(); }

    static constexpr int kRelistLookMs = 1000;

  private:
    void relistOutputs();
    void lookForRelist();

    OutputPreferences& prefs_;
    std::unique_ptr<AudioDeviceWatcher> watcher_;
    QTimer relist_;
};
