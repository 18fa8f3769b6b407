/*
 * Lets the outputs pages run without the main window: settings go to a temporary ini file, device
 * queries are answered from a plain vector, and the names in use sit in public fields a test can
 * set and read. Code under test asks the host for a player by index, and what it tells a recording
 * player lands in the host's one list, so order across players can be checked.
 * OutputsSettingsStore swaps the global store, so it has to exist before the objects that use
 * settings and outlive them.
 */
#pragma once
// Doubles of the outputs tests: a device list installed as the system's, a main window that
// records what its players are told and what the operator is told.
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/ZuPreferences.h"
#include "core/encodedecode_state.h"
#include "platform/audio/OutputDeviceSource.h"
#include "preferences/outputs/OutputRoutingHost.h"
#include "support/IdlePlayer.h"

// A settings store of the test's own, for its lifetime.
struct OutputsSettingsStore {
    // Declared before prefs and so deleted after it: the folder outlasts the store that writes
    // there.
    QTemporaryDir dir;
    ZuPreferences* saved = encodedecode::ZuPrefs();
    std::unique_ptr<ZuPreferences> prefs;
    OutputsSettingsStore() {
        prefs = std::make_unique<ZuPreferences>(QDir(dir.path()).filePath("prefs.ini"));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    // The body runs before the members are destroyed, so the global pointer leaves prefs before
    // prefs is freed.
    ~OutputsSettingsStore() { encodedecode::setZuPrefs(saved); }
};

class OutputsFakeDevices final : public OutputDeviceSource {
  public:
    OutputsFakeDevices() : seam_(this) {}
    std::vector<OutputDevice> outputDevices() override { return devices; }
    std::uint32_t defaultOutputDevice() override { return defaultId; }

    std::vector<OutputDevice> devices;
    std::uint32_t defaultId = 0;

  private:
    // Last member, so it is built after the list and id above and destroyed before them.
    ScopedSeam<OutputDeviceSource> seam_;
};

// Records "index:role" for every SetOutput, in order, into a shared list.
class OutputsRecordingPlayer final : public IdlePlayer {
  public:
    OutputsRecordingPlayer(std::int64_t index, QStringList& told) : index_(index), told_(told) {}
    void SetOutput(const QString& role, std::int64_t) override {
        told_ << QStringLiteral("%1:%2").arg(index_).arg(role);
    }

  private:
    std::int64_t index_;
    // Refers to the host's list, which the host declares before its players so that it outlives
    // them.
    QStringList& told_;
};

class OutputsTestHost : public OutputRoutingHost {
  public:
    OutputsTestHost() {
        for (std::int64_t i = 1; i <= 6; ++i)
            players.emplace(i, std::make_unique<OutputsRecordingPlayer>(i, told));
    }
    QString nameInUse(Output o) override { return o == Output::Playlist ? outprogram : outcue; }
    void setNameInUse(Output o, const QString& name) override {
        (o == Output::Playlist ? outprogram : outcue) = name;
    }
    QString hotKeysNameInUse() override { return outHotKeys; }
    void setHotKeysNameInUse(const QString& name) override { outHotKeys = name; }
    QString micNameInUse(bool input) override { return input ? micIn : micOut; }
    void setMicNameInUse(bool input, const QString& name) override {
        (input ? micIn : micOut) = name;
    }
    bool discreteOutput() override { return discrete; }
    bool startingUp() override { return starting; }
    std::int64_t leftDeckChannel() override { return 4; }
    std::int64_t rightDeckChannel() override { return 1; }
    std::int64_t currentDeckChannel() override { return current; }
    std::int64_t nextDeckChannel() override { return next; }
    std::int64_t previewedDeckChannel() override { return previewed; }
    void headphonesFollowOutputs() override { ++headphonesFollowed; }
    // A player given through setPlayer hides the recorder at the same index. An index with
    // neither, such as the -1 that previewed starts with, gives null.
    MyPlayer* player(std::int64_t index) override {
        if (auto own = own_.find(index); own != own_.end()) return own->second;
        auto it = players.find(index);
        return it == players.end() ? nullptr : it->second.get();
    }
    bool isScriptedPlayer(std::int64_t index) override { return scripted.contains(index); }
    void reportOutputProblem(const QString& message) override { reports << message; }

    // A player of the test's own at an index (a real engine player).
    void setPlayer(std::int64_t index, MyPlayer* player) { own_[index] = player; }

    QString outprogram = QStringLiteral("Mac OS X Audio HAL");
    QString outcue = QStringLiteral("Mac OS X Audio HAL");
    QString outHotKeys, micIn, micOut;
    bool discrete = false, starting = false;
    std::int64_t current = 1, next = 4, previewed = -1;
    int headphonesFollowed = 0;  // how often the deck in the headphones was routed again
    QList<std::int64_t> scripted;
    QStringList told, reports;
    std::map<std::int64_t, std::unique_ptr<OutputsRecordingPlayer>> players;

  private:
    // Not owned: the test keeps each player alive for as long as the host may hand it out.
    std::map<std::int64_t, MyPlayer*> own_;
};
