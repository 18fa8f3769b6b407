/*
 * Stands in for what a player host normally finds around it: stored settings, answers from the
 * windows above and a playing engine. Both the settings store and the services put themselves in
 * place when constructed and step back when destroyed, so a test only declares them, ahead of the
 * host that uses them. The tests then steer the host by writing plain fields, which are read
 * afresh at each call, and look at what was recorded. Because the settings pointer and the
 * services seam are shared by the whole process, two of a kind should not overlap in a test.
 */
#pragma once
// Doubles for the player host's tests: the services of the windows above it, and a player
// that records what it is told.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "playback/AVEngineServices.h"
#include "playback/MyPlayer.h"

// A settings store of its own for the test's lifetime.
struct TestSettings {
    // Declared before prefs and so destroyed after it: the store closes while the directory with
    // its file still exists.
    QTemporaryDir dir;
    // Read before the constructor body replaces the pointer; the earlier store is only remembered
    // here, not owned.
    ZuPreferences* saved = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    TestSettings() {
        prefs = std::make_unique<ZuPreferences>(QDir(dir.path()).filePath(QStringLiteral("p.ini")));
        // The store is initialised before it is published, so no reader meets one that is not
        // ready.
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    // The body runs before the members are destroyed, so the shared pointer has left prefs by the
    // time it is freed.
    ~TestSettings() { encodedecode::setZuPrefs(saved); }
};

// Answers from its fields; installs itself while it lives.
class FakeHostServices final : public AVEngineServicesDefaults {
  public:
    FakeHostServices() { Seam<AVEngineServices>::install(this); }
    // Installs null, not the services that were there before: after a nested fake ends, the outer
    // one is no longer in place either.
    ~FakeHostServices() override { Seam<AVEngineServices>::install(nullptr); }

    bool mp3Patch = false;
    bool discrete = false;
    QString program = QStringLiteral("Program Out"), cue = QStringLiteral("Cue Out"), hot;
    // -1 stands for no current or next deck. The controller sides do have defaults, left 4 and
    // right 1, so a deck's side can be told from its channel.
    std::int64_t current = -1, next = -1, left = 4, right = 1;
    QStringList devices;
    // Rows start at -1, nothing chosen, while the channel pairs start at 0, which is already the
    // first pair.
    std::int64_t programRow = -1, cueRow = -1, hotRow = -1, programPair = 0, cuePair = 0;
    std::vector<std::int64_t> ids;
    MyPlayer* editor = nullptr;
    int trebleReapplied = 0;
    std::int64_t videoMenuMode = 0;  // the open mode last checked in the Video menu
    QStringList log;
    std::optional<double> length;  // lengthNativeSeconds; nullopt: the real measure
    int flacRate = 44100;
    bool video = false;
    QString resolvedUrl;  // the resolver's answer; empty: the input unchanged
    // Wins over resolvedUrl: when both are set, the answer is empty.
    bool resolveToNothing = false;
    QString resolverInput;

    bool MP3PatchEnabled() override { return mp3Patch; }
    bool discreteoutput() override { return discrete; }
    QString outprogram() override { return program; }
    QString outcue() override { return cue; }
    QString outHotKeys() override { return hot; }
    std::int64_t deckCurrentChannel() override { return current; }
    std::int64_t deckNextChannel() override { return next; }
    std::int64_t controllerLeftChannel() override { return left; }
    std::int64_t controllerRightChannel() override { return right; }
    QStringList plistOutPopRows() override { return devices; }
    std::int64_t plistOutPopIndex() override { return programRow; }
    std::int64_t cueOutPopIndex() override { return cueRow; }
    std::int64_t hotkeyOutPopIndex() override { return hotRow; }
    std::int64_t plistOutPopChanIndex() override { return programPair; }
    std::int64_t cueOutPopChanIndex() override { return cuePair; }
    std::vector<std::int64_t> outDeviceIDs() override { return ids; }
    MyPlayer* editorPlayer() override { return editor; }
    void reapplyTrebleKnobs() override { ++trebleReapplied; }
    void checkVideoModeMenu(std::int64_t mode) override { videoMenuMode = mode; }
    void debugLog(const QString& text) override { log << text; }
    QString GetLatestURLFrom_RSS_PLS_M3U_elseReturnInput(const QString& url) override {
        // Kept before any answer is chosen, so a test can see what was asked even when the
        // resolver gives nothing.
        resolverInput = url;
        if (resolveToNothing) return {};
        // An empty resolvedUrl means no redirect: the input comes back as it was.
        return resolvedUrl.isEmpty() ? url : resolvedUrl;
    }
    double lengthNativeSeconds(const QFileInfo& file, std::int64_t record) override {
        // An optional rather than a plain 0, so that a length of 0 can be set as an answer;
        // without a value the file is really measured.
        return length ? *length : avengineservices::lengthNativeSeconds(file, record);
    }
    bool isVideo(std::int64_t) override { return video; }
    int FLACSampleRate(const QFileInfo&) override { return flacRate; }
};

// Records every call that changes it, as "Name(args)"; answers from its fields.
class RecordingPlayer final : public MyPlayer {
  public:
    // OpenFile, Play, Stop, SetPosition, setVolume and setBalance add an entry in call order. The
    // other setters, such as SetRate, have empty bodies and leave no trace here.
    QStringList calls;
    double duration = 300, position = 0;
    bool playing = false;
    bool failVolume = false;

    std::int64_t baseHeight() override { return 0; }
    std::int64_t baseWidth() override { return 0; }
    std::int64_t dbRecord() override { return 0; }
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override { return duration; }
    double GetPosition() override { return position; }
    double GetRate() override { return 1; }
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    // Both channels are written, so the caller never reads an unset level.
    void GetSoundLevelMeterInfo(std::int64_t& l, std::int64_t& r) override { l = r = 0; }
    std::int64_t getVolume() override { return 0; }
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return false; }
    bool isPlaying() override { return playing; }
    void OpenFile(const QFileInfo& f, std::int64_t rec, bool) override {
        // Only the file name is kept, not its directory, so an expected entry holds for a file in
        // a temporary directory too. The bool argument is not recorded.
        calls << QStringLiteral("OpenFile(%1,%2)").arg(f.fileName()).arg(rec);
    }
    void Play() override {
        calls << QStringLiteral("Play()");
        // Changes the answer of isPlaying() as a real start would, so a test running several cases
        // on one player has to set playing again for each.
        playing = true;
    }
    void setBalance(std::int64_t b) override { calls << QStringLiteral("setBalance(%1)").arg(b); }
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool) override {}
    void SetOutput(const QString&, std::int64_t) override {}
    void setPitchLock(bool) override {}
    void SetPlaySelection(bool) override {}
    void SetPosition(double s) override {
        // Ten significant digits hide the rounding of a computed double: 300 less 0.1 is written
        // as "299.9", and a whole number such as 30 as "30".
        calls << QStringLiteral("SetPosition(%1)").arg(s, 0, 'g', 10);
        // Later GetPosition() calls see the new place; there is no clamping, so a negative or too
        // large value is kept as given.
        position = s;
    }
    void SetRate(double) override {}
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override {}
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t v) override {
        // Thrown before the entry is written, so a failed send leaves nothing in calls.
        if (failVolume) throw std::runtime_error("device gone");
        calls << QStringLiteral("setVolume(%1)").arg(v);
    }
    void Stop() override {
        calls << QStringLiteral("Stop()");
        playing = false;
    }
};
