// The media-framework event handlers: the end-of-playback notice of the AVAudioPlayer
// engines, and the answer to a microphone access request.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "AVEngineTestSupport.h"
#include "core/encodedecode_state.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngine.h"
#include "playback/AVFoundation.h"
#include "playback/QTAudioPlayer.h"
#include "playback/myAVFoundataion.h"

namespace {

// An AVAudioPlayer engine that notes the end notices it gets.
class EndListeningPlayer final : public AVAudioPlayerEndListener {
  public:
    // Keeps the vector by address and does not own it, so the vector must outlive the player; the
    // tests declare it before the host for that reason.
    explicit EndListeningPlayer(std::vector<int>* order, int slot) : order_(order), slot_(slot) {}
    void PlayerEndedEvent(const void* p) override {
        order_->push_back(slot_);
        last = p;
    }
    const void* last = nullptr;

  private:
    std::vector<int>* order_;
    int slot_;
};

// Being both an engine and an end listener lets the factory hand it to the host as a slot's
// player, while each notice it gets goes on to inner_, which appends the slot number.
class ListeningAVA final : public QTAudioPlayer, public AVAudioPlayerEndListener {
  public:
    ListeningAVA(int slot, std::vector<int>* order) : QTAudioPlayer(slot), inner_(order, slot) {}
    void PlayerEndedEvent(const void* p) override { inner_.PlayerEndedEvent(p); }

  private:
    EndListeningPlayer inner_;
};

TEST(AVEngineEndNotice, ReachesEveryAVAudioPlayerInIndexOrder) {
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    FakeHostServices services;
    {
        AVEngine host;  // its own AVAudioPlayer engines, which ignore another player's end
        // Only the address of token is used, as a player identity that matches none of the host's
        // own engines.
        int token = 0;
        host.myAVF->Event_audioPlayerDidFinishPlaying(&token, true);
        EXPECT_EQ(host.myAVF->highestIndex(), 6);
    }
    std::vector<int> order;
    // Set before the host is built, so that its slots are filled with listening engines. The
    // lambda holds order by reference.
    AVEngine::setAVAudioPlayerFactoryForTesting([&](int slot) -> std::unique_ptr<MyPlayer> {
        return std::make_unique<ListeningAVA>(slot, &order);
    });
    {
        AVEngine host;
        int token = 0;
        host.myAVF->Event_audioPlayerDidFinishPlaying(&token, true);
        EXPECT_EQ(host.myAVF->highestIndex(), 6);
        // One entry per slot, in ascending order: a skipped slot, a second notice or another order
        // would each change this vector.
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
    // The factory is static and would outlast order, so it is taken out before the captured vector
    // goes out of scope.
    AVEngine::setAVAudioPlayerFactoryForTesting(nullptr);
}

TEST(AVEngineMicrophoneAnswer, ARefusalTellsWhereToGrantAccess) {
    QStringList shown;
    AVFoundation::setMessageBoxForTesting([&](const QString& text) { shown << text; });
    // The box callback refers to the local shown, and a failing ASSERT leaves the test early; the
    // guard unsets it on that path too.
    const auto unsetBox = qScopeGuard([] { AVFoundation::setMessageBoxForTesting(nullptr); });
    const double version = encodedecode::macOSVersion();
    // The version is shared state, so the value read above is put back for later tests.
    const auto restoreVersion = qScopeGuard([version] { encodedecode::setmacOSVersion(version); });
    AVFoundation av;

    encodedecode::setmacOSVersion(12.06);
    av.Event_requestAccessForMediaTypeCompleted(AVFoundation::audioMediaType(), false, {});
    // Must be an ASSERT: with an empty list, shown[0] below would be out of range.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral(
        "Kelvara must access your Microphone to use the Mic Play-Thru feature.\n\nTo grant")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("open System Preferences > Security")));

    encodedecode::setmacOSVersion(13.0);
    av.Event_requestAccessForMediaTypeCompleted(AVFoundation::audioMediaType(), false, {});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].contains(QStringLiteral("open System Settings > Security")));
    EXPECT_FALSE(shown[1].contains(QStringLiteral("System Preferences")));

    // Granted, or an answer about video: nothing is shown.
    av.Event_requestAccessForMediaTypeCompleted(AVFoundation::audioMediaType(), true, {});
    // A refusal, but for another media type: the count stays at 2, so the type is checked as well
    // as the answer.
    av.Event_requestAccessForMediaTypeCompleted(QStringLiteral("vide"), false, {});
    EXPECT_EQ(shown.size(), 2);
}

}  // namespace
