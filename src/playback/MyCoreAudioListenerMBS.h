#pragma once
// Re-lists the output devices and routes every output again when the system's devices
// change. The trigger is our device watcher (the system has no default-output listener that
// PortAudio could give us); before the preferences re-route, the engine reopens its streams
// so that the new device list is the system's current one.
#include <QObject>
#include <cstdint>
#include <memory>

class AudioDeviceWatcher;

// What the handler calls on the preferences window (zaRorur). Each call catches and reports
// its own errors.
class OutputPreferences {
  public:
    enum class Popup { PlaylistOutput, CueOutput };
    virtual ~OutputPreferences();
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

    // The handler: reopens the engine's devices, then re-lists and re-routes (main thread).
    void Event_Changed();

  private:
    OutputPreferences& prefs_;
    std::unique_ptr<AudioDeviceWatcher> watcher_;
};
