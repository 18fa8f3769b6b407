#pragma once
// What the output choices read and tell of the main window: the names of the devices in
// use, the discrete-output switch, the decks' player indexes, the deck being pre-listened,
// the players, and where a missing device is reported. The main window's implementation is
// FormOutputs; tests pass a double.
#include <QString>
#include <cstdint>

class MyPlayer;

class OutputRoutingHost {
  public:
    enum class Output { Playlist, Preview };

    virtual ~OutputRoutingHost() = default;

    // form1.outprogram and form1.outcue.
    virtual QString nameInUse(Output output) = 0;
    virtual void setNameInUse(Output output, const QString& name) = 0;
    // form1.outHotKeys.
    virtual QString hotKeysNameInUse() = 0;
    virtual void setHotKeysNameInUse(const QString& name) = 0;
    // form1.MicPlayThruInput (input true) and form1.MicPlayThruOutput.
    virtual QString micNameInUse(bool input) = 0;
    virtual void setMicNameInUse(bool input, const QString& name) = 0;

    virtual bool discreteOutput() = 0;
    // The main window is opening (encodedecode.startingup).
    virtual bool startingUp() = 0;
    // The player indexes (Channel) of the left and the right deck; 0 before they exist.
    virtual std::int64_t leftDeckChannel() = 0;
    virtual std::int64_t rightDeckChannel() = 0;
    // The player indexes of the deck on air and of the deck cued next; -1 when there is none.
    virtual std::int64_t currentDeckChannel() = 0;
    virtual std::int64_t nextDeckChannel() = 0;
    // The player index of the deck moved to the preview output to be pre-listened, -1 when
    // none is (a deck pre-listened on the left side of a shared output, or heard there as a
    // copy of its sound while it stays on the air, plays on the playlist output).
    virtual std::int64_t previewedDeckChannel() = 0;
    // The deck being pre-listened takes the route the outputs as they now are give it: the
    // left side of a shared output, a copy on the preview output, or the preview output.
    virtual void headphonesFollowOutputs() = 0;

    // The player of an index (null when there is none) and whether it is the scripted one.
    virtual MyPlayer* player(std::int64_t index) = 0;
    virtual bool isScriptedPlayer(std::int64_t index) = 0;

    // Tells the operator that an output cannot play where it was set to.
    virtual void reportOutputProblem(const QString& message) = 0;
};
