/*
 * Answers a change of sound devices by letting the audio engine reopen its devices, then listing
 * and routing the outputs anew. While the engine reports that it could not yet take the change in,
 * a repeating timer asks again until it can.
 */
#include "playback/MyCoreAudioListenerMBS.h"

#include "core/CatchAll.h"
#include "platform/audio/AudioDeviceWatcher.h"
#include "platform/audio/AudioEngine.h"

OutputPreferences::~OutputPreferences() = default;

MyCoreAudioListenerMBS::MyCoreAudioListenerMBS(OutputPreferences& prefs,
                                               std::unique_ptr<AudioDeviceWatcher> watcher,
                                               QObject* parent)
    : QObject(parent), prefs_(prefs), watcher_(std::move(watcher)) {
    if (!watcher_) watcher_ = std::make_unique<AudioDeviceWatcher>();
    relist_.setInterval(kRelistLookMs);
    connect(&relist_, &QTimer::timeout, this,
            [this] { catchAll("App.UnhandledException", [this] { lookForRelist(); }); });
    connect(watcher_.get(), &AudioDeviceWatcher::changed, this, [this] {
        // An error of the handler itself goes where the application's unhandled ones go.
        catchAll("App.UnhandledException", [this] { Event_Changed(); });
    });
}

MyCoreAudioListenerMBS::~MyCoreAudioListenerMBS() = default;

void MyCoreAudioListenerMBS::Event_Changed() {
    // The result decides only whether the timer runs; the outputs are listed and routed either
    // way.
    if (AudioEngine::instance().reopenDevices(prefs_.storedOutputDevices()))
        relist_.stop();
    else
        relist_.start();
    relistOutputs();
}

void MyCoreAudioListenerMBS::lookForRelist() {
    // Unlike Event_Changed, a failed try leaves the lists and routes alone and waits for the next
    // tick.
    if (!AudioEngine::instance().reopenDevices(prefs_.storedOutputDevices())) return;
    relist_.stop();
    relistOutputs();
}

void MyCoreAudioListenerMBS::relistOutputs() {
    // Both lists are renewed before any output is routed.
    prefs_.DeckOutListDevices(OutputPreferences::Popup::PlaylistOutput);
    prefs_.DeckOutListDevices(OutputPreferences::Popup::CueOutput);
    prefs_.PlistOutUpdate(true);
    prefs_.CueOutUpdate(true);
    prefs_.HotKeysOutUpdate();
}
