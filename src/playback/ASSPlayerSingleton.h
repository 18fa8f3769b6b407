#pragma once
// The scripted player: the one object through which the program plays tracks in outside
// players rather than in its own engines. Protected purchases open as documents of the
// document player (the "QT" handlers), subscription tracks in the media application (the
// "ITunes" handlers); both are driven through one script (PlayerScript), handler by handler.
// It serves several player slots at once: every per-track value is an array with one entry
// per slot, and `channel` says which slot the current call is for (the per-slot proxy
// ASSPlayer sets it before each call). The player host makes it at the first open of a
// protected file and keeps it for the run.
//
// Its operations have no catch-all of their own: a failure passes to the caller (the host or
// the proxy), which reports it; callAS drops only a failure raised while a handler runs.
// Main thread only.
#include <QFileInfo>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "library/musiclibrary/PlaybackRequirement.h"
#include "playback/ASSPlayerScript.h"
#include "playback/MyPlayer.h"

class ASSPlayerSingleton : public MyPlayer {
  public:
    static constexpr int kSlots = 11;
    template <class T>
    using PerSlot = std::array<T, kSlots>;

    // Makes the script (the session-bus script unless a factory is installed).
    using ScriptFactory = std::function<std::unique_ptr<PlayerScript>()>;
    static void setScriptFactoryForTesting(ScriptFactory factory);

    ASSPlayerSingleton();
    ~ASSPlayerSingleton() override;

    // Where the latest warning goes (the host's ASSlastWarning: ticks, a tab, the text).
    void setWarningStamp(std::function<void(const QString&)> stamp) { stamp_ = std::move(stamp); }

    // ---- start-up and handler calls ----
    void init();
    std::optional<ScriptReply> callAS(const QString& handler, const QVariantList& params);
    QString getDocument(std::int64_t slot);
    // A failure the script tells after its handler returned, for the slot whose player it
    // concerns; a refused file leaves that slot's track as one that did not open.
    void scriptFailedLater(const PlayerScript::LateFailure& failure);

    // ---- MyPlayer ----
    std::int64_t baseHeight() override { return 0; }
    std::int64_t baseWidth() override { return 0; }
    std::int64_t dbRecord() override { return myRecord[slot()]; }
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override;
    double GetPosition() override;
    double GetRate() override { return myRate[slot()]; }
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    // This player has no level meters: the outputs keep the caller's values.
    void GetSoundLevelMeterInfo(std::int64_t&, std::int64_t&) override {}
    std::int64_t getVolume() override { return myVol[slot()]; }
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return true; }
    bool isPlaying() override { return playing[slot()]; }
    void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) override;
    void Play() override;
    void setBalance(std::int64_t) override {}
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool) override {}
    void SetOutput(const QString& role, std::int64_t pair) override;
    void setPitchLock(bool) override {}
    void SetPlaySelection(bool) override {}
    void SetPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override {}
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t volume) override;
    void Stop() override;
    // The slot holds a track while the sound server is gone or stands still: nothing can
    // hear it.
    bool outputLost() override { return held() && hasFile(slot()); }

    // ---- its own ----
    // The outside players play to the sound server. When it goes (true) the slots that play
    // are paused where they stand, as the clocks of the players would otherwise run on in
    // silence to the tracks' ends; when it is back (false) their players open their outputs
    // again and play on from there.
    void soundServerGone(bool gone);
    // The sound server answers nothing (true) or answers again (false): the slots that play
    // are paused where they stand, and play on from there; the players' outputs were never
    // lost, so none opens again.
    void soundServerStandsStill(bool still);
    // Some slot holds a track while the sound server is gone.
    bool anySlotLost() const;
    bool isiTunesBusy();
    bool usingiTunes() { return useiTunes[slot()]; }
    void setClose();
    void quitHelpers();
    // Where the document player's window is parked: (left, right); none for an unknown
    // panel position.
    std::optional<std::pair<int, int>> getQTWindowPos();

    // ---- state (read by tests and the host) ----
    std::int64_t channel = 0;
    std::uint32_t defaultOutputID = 0;
    QString defaultOutput;  // the script's output before the first switch
    bool didSetOutput = false;
    bool inited = false;
    double iTunesInitVolume = 0;
    std::int64_t outputLockChannel = -1;
    PerSlot<bool> deleteTempFile{};
    PerSlot<double> lastPOS{};
    PerSlot<std::int64_t> lastPOSCheck{};
    PerSlot<QFileInfo> myFile{};
    PerSlot<QString> myQTDoc{};
    PerSlot<double> myRate{};
    PerSlot<std::int64_t> myRecord{};
    PerSlot<std::int64_t> myVol{};
    PerSlot<QString> outputDeviceName{};
    PerSlot<bool> playing{};
    PerSlot<bool> useiTunes{};
    // The audio bit rate of an opened protected file, which tells a subscription track from
    // a purchase; empty: measured from the file. Tests give their own.
    musiclibrary::BitRateProbe bitRateProbe;
    PlayerScript* script() const { return myASS.get(); }

    // The folder of the temporary copies: this run's own, private to the user, made at the
    // first need and removed when the program ends; empty when it could not be made.
    static QString tempFolder();

  private:
    std::size_t slot() const;
    bool hasFile(std::size_t s) const { return !myFile[s].filePath().isEmpty(); }
    void stamp(const QString& warning);
    // The error policy of a handler's failure: the operator's warning, the slot's repair.
    void reportError(const QString& handler, const ScriptError& error);
    void handOverOutputLock();
    void restoreOutput();
    // The Warning steps of the output routing: stamp always, show once per text and slot.
    void outputWarning(const QString& warning, QString& memory, std::int64_t s);
    // The slot's player paused, or started again from where the slot stands, at its volume.
    void holdPlayer(std::size_t s);
    // Played on from where it stands; `seek`: from where the slot stood (its player's
    // output was opened anew and holds nothing of the track).
    void resumePlayer(std::size_t s, bool seek);
    bool showOneTrackWarning(const QString& key, const QString& warning);

    std::unique_ptr<PlayerScript> myASS;
    std::function<void(const QString&)> stamp_;
    QString lastErrorAndTrack_;
    // OpenFile's memory.
    PerSlot<QString> lastITunesCheck_{};
    PerSlot<bool> lastITunesCheckResult_{};
    QString lastWarning_;
    std::int64_t lastWarningDelay_ = 0;
    // The slot's player refused its file: the track did not open.
    PerSlot<bool> refused_{};
    // getDuration's cache.
    PerSlot<double> lastDuration_{};
    PerSlot<std::int64_t> lastCheck_{};
    PerSlot<QString> lastFilePath_{};
    // SetOutput's memory.
    std::uint32_t lastDeviceID_ = 0;
    QString lastLockWarning_;
    QString lastChannelWarning_;
    bool serverGone_ = false;
    bool serverStill_ = false;
    // Nothing can hear the outside players: the server is gone or answers nothing.
    bool held() const { return serverGone_ || serverStill_; }
    // The slots that play paused where they stand; and played on, from where they stood
    // (`seek`) or from where their players are.
    void holdSlots();
    void resumeSlots(bool seek);
};
