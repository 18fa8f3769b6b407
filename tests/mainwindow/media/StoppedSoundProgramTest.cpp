// The preview, the track editor's preview and the sound-effect pads, in the program as main()
// builds it with imported MP3 tracks and a track on air, when the file they play stops giving
// sound: written over with text or cut short once its sound began, or cut short before its
// cue-in, so that no sound comes from where it starts. The player stops where its sound
// stopped, its controls go back to idle and take the next press, the operator is told once
// with the cause in the report window, and the deck on air plays on at its level.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <functional>

#include "../StationProgram.h"
#include "../WrittenOver.h"
#include "../editor/EditorOpened.h"
#include "controls/ZuButton.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "logging/report1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffects.h"
#include "platform/Seam.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AUPlayer.h"
#include "playback/AVAudioPlayer.h"
#include "playback/AVEngine.h"
#include "playback/IPCPlayer.h"
#include "support/AnsweringAlert.h"

namespace {

constexpr std::int64_t kPreviewIndex = 5;

MyPlayer* playerOf(std::int64_t index) { return avengine::host().player(index); }

void cutToAQuarter(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() / 4));
}

// The record's cue-in at 18 s of its 24, and its file cut in half since it was imported: no
// sound from where it is to start.
void cueInPastItsCut(StationProgram& s, std::int64_t record) {
    zuDbMod::zuData().cueinTime(record, 0, QStringLiteral("00:18.00"));
    QFile file(s.fileOf(record));
    ASSERT_TRUE(file.resize(file.size() / 2));
}

// What the operator works: the preview of the library's selection, the track editor's preview,
// or a pad.
struct Side {
    std::int64_t index;
    std::function<void(StationProgram&, std::int64_t)> start;
    // It plays the record.
    std::function<bool(StationProgram&, std::int64_t)> playing;
    // Its controls are back to idle.
    std::function<bool(StationProgram&)> idle;
};

SoundEffects& pads(StationProgram& s) { return FormSoundEffects::of(*s.w)->pads(); }

const Side kPreview{
    kPreviewIndex,
    [](StationProgram& s, std::int64_t record) {
        selectInLibrary(s, record);
        OpenedProgram::press(s.w->previewbutt());
    },
    [](StationProgram& s, std::int64_t record) {
        return s.w->eplay > 0 && s.w->previewRecord == record && s.w->previewbutt()->value();
    },
    [](StationProgram& s) {
        return s.w->eplay == 0 && s.w->previewRecord == 0 && !s.w->previewbutt()->value();
    }};

const Side kPads{
    PadPlayer::kIndex, [](StationProgram& s, std::int64_t record) { pads(s).play(record); },
    [](StationProgram& s, std::int64_t record) {
        return pads(s).curPlayRec == record && pads(s).PlayButt()->Caption() == TR::TRStop();
    },
    [](StationProgram& s) {
        return pads(s).curPlayRec == 0 && pads(s).PlayButt()->Caption() == TR::TRPlay();
    }};

edit1& editor(StationProgram& s) { return FormEditor::of(*s.w)->editor(); }

const Side kEditorPreview{kPreviewIndex,
                          [](StationProgram& s, std::int64_t record) {
                              edit1& e = editorOpenedOn(s, record);
                              OpenedProgram::press(e.movestart);
                          },
                          [](StationProgram& s, std::int64_t record) {
                              return s.w->eplay > 0 && editor(s).RecordNumber == record &&
                                     editor(s).movestart->pdf == QStringLiteral("iStop");
                          },
                          [](StationProgram& s) {
                              return s.w->eplay == 0 &&
                                     editor(s).movestart->pdf == QStringLiteral("iPlay");
                          }};

enum class Damage { OverwrittenAsItPlays, CutShortAsItPlays, CueInPastWhereItsDataEnds };

// The engine each case plays through.
using Engine = bool (*)(MyPlayer*);
bool avAudio(MyPlayer* p) { return dynamic_cast<AVAudioPlayer*>(p); }
bool trackPlayer(MyPlayer* p) { return dynamic_cast<AUPlayer*>(p); }
bool helper(MyPlayer* p) { return dynamic_cast<IPCPlayer*>(p); }

struct Case {
    const char* name;
    const Side* side;
    Damage damage;
    Engine engine;
    OpenedProgram::StoredSettings stored;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The preview goes through the track player when the cue output is not on its device's first
// pair (3+4 of a four-channel device), and through the AV helper when the helper is switched on at
// the start as well.
const OpenedProgram::StoredSettings kCueOnSecondPair{
    {SettingsIds::CueOutputChannel, QStringLiteral("1")}};
const OpenedProgram::StoredSettings kThroughTheHelper{
    {SettingsIds::CueOutputChannel, QStringLiteral("1")},
    {SettingsIds::Mp3FixAtStartup, QStringLiteral("1")}};

const Case kCases[] = {
    {"PreviewOverwritten", &kPreview, Damage::OverwrittenAsItPlays, avAudio, {}},
    {"PreviewCutShort", &kPreview, Damage::CutShortAsItPlays, avAudio, {}},
    {"PreviewNeverBegan", &kPreview, Damage::CueInPastWhereItsDataEnds, avAudio, {}},
    {"PreviewOnTheTrackPlayerOverwritten", &kPreview, Damage::OverwrittenAsItPlays, trackPlayer,
     kCueOnSecondPair},
    {"PreviewOnTheTrackPlayerNeverBegan", &kPreview, Damage::CueInPastWhereItsDataEnds, trackPlayer,
     kCueOnSecondPair},
    {"PreviewThroughTheHelperOverwritten", &kPreview, Damage::OverwrittenAsItPlays, helper,
     kThroughTheHelper},
    {"PreviewThroughTheHelperNeverBegan", &kPreview, Damage::CueInPastWhereItsDataEnds, helper,
     kThroughTheHelper},
    {"TrackEditorPreviewOverwritten",
     &kEditorPreview,
     Damage::OverwrittenAsItPlays,
     trackPlayer,
     {}},
    {"PadOverwritten", &kPads, Damage::OverwrittenAsItPlays, avAudio, {}},
    {"PadCutShort", &kPads, Damage::CutShortAsItPlays, avAudio, {}},
    {"PadNeverBegan", &kPads, Damage::CueInPastWhereItsDataEnds, avAudio, {}},
};

class StoppedSoundProgram : public ::testing::TestWithParam<Case> {};

// A four-channel device for the cases that store a cue output pair, the usual null device
// again afterwards.
struct FourChannelDevice {
    explicit FourChannelDevice(bool on) : on_(on) {
        if (!on_) return;
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>(
            std::vector<AudioDeviceInfo>{{1, QStringLiteral("Desk"), 4}}));
    }
    ~FourChannelDevice() {
        if (on_) AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    OpenedProgram::Audio audio() const {
        return on_ ? OpenedProgram::Audio::InstalledBackend : OpenedProgram::Audio::NullDevice;
    }

  private:
    bool on_;
};

TEST_P(StoppedSoundProgram, StopsWhereItsSoundStoppedIsToldOnceAndLeavesTheAirAlone) {
    const Case& c = GetParam();
    const Side& side = *c.side;
    const FourChannelDevice device(!c.stored.empty());
    StationProgram s(3, 60, c.stored, device.audio());
    ASSERT_TRUE(s.ready(3));
    // The helper is built beside the program; the tests live one folder below it.
    for (int slot = 0; slot < AVEngine::kSlots; ++slot)
        if (IPCPlayer* ipc = avengine::host().playerIPC(slot))
            ipc->setHelperProgram(QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/../kelvara-av-helper"));
    importedtracks::Track t{QStringLiteral("Damaged.mp3"), 24, 990};
    t.title = QStringLiteral("Damaged");
    const std::int64_t damaged = s.importTracks({t})[0];
    ASSERT_GT(damaged, 0);
    s.queue({s.tracks[0], s.tracks[1]});
    ASSERT_TRUE(s.play());
    ASSERT_TRUE(waitUntil([&] { return s.fadesOver(); }, 20000));
    Controler& deck = *s.w->DeckCurrent;
    MyPlayer* onAir = deck.player();
    // The deck's player at the deck's program level (within the step the automatic gain may
    // have taken since it was last applied).
    const auto atProgramLevel = [&] {
        const double level = s.w->outvol[std::size_t(deck.Channel)];
        return std::abs(double(onAir->getVolume()) - level) <= level * 0.03;
    };
    ASSERT_TRUE(atProgramLevel());
    const double position = onAir->GetPosition();
    AnsweringAlert alert;
    ScopedSeam<encodedecode::AlertService> alerts(&alert);

    if (c.damage == Damage::CueInPastWhereItsDataEnds) cueInPastItsCut(s, damaged);
    side.start(s, damaged);
    EXPECT_TRUE(c.engine(playerOf(side.index))) << "another engine plays it";
    if (c.damage != Damage::CueInPastWhereItsDataEnds) {
        ASSERT_TRUE(waitUntil(
            [&] {
                MyPlayer* p = playerOf(side.index);
                return side.playing(s, damaged) && p->isPlaying() && p->GetPosition() > 0.5;
            },
            30000))
            << "its sound began: eplay " << s.w->eplay << ", previewing " << s.w->previewRecord
            << ", playing " << playerOf(side.index)->isPlaying() << " at "
            << playerOf(side.index)->GetPosition();
        if (c.damage == Damage::OverwrittenAsItPlays)
            overwriteWithText(s.fileOf(damaged));
        else
            cutToAQuarter(s.fileOf(damaged));
    }

    EXPECT_TRUE(waitUntil([&] { return side.idle(s); }, 30000)) << "its controls back to idle";
    EXPECT_FALSE(playerOf(side.index)->isPlaying());
    const QString said = c.damage == Damage::CueInPastWhereItsDataEnds
                             ? QStringLiteral("could not be played")
                             : QStringLiteral("could not be read on from where its sound stopped");
    EXPECT_TRUE(waitUntil([&] { return report1::instance().text().contains(said); }, 30000))
        << "the report window: " << report1::instance().text().toStdString()
        << "\nalerts: " << alert.shown.join(u'|').toStdString();
    const QString report = report1::instance().text();
    EXPECT_EQ(report.count(said), 1) << "told once: " << report.toStdString();
    EXPECT_TRUE(alert.shown.isEmpty())
        << "and only there: " << alert.shown.join(u'|').toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Damaged"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QFileInfo(s.fileOf(damaged)).fileName())) << report.toStdString();
    if (c.damage != Damage::CueInPastWhereItsDataEnds) {
        const QString at =
            report.section(QStringLiteral("Stopped At: "), 1, 1).section(u'\n', 0, 0);
        EXPECT_FALSE(at.isEmpty()) << report.toStdString();
        EXPECT_LT(at, QStringLiteral("00:2")) << "where its sound stopped: " << at.toStdString();
    }

    // The deck on air played on, at its level.
    EXPECT_EQ(s.w->DeckCurrent, &deck);
    EXPECT_EQ(deck.dbRecord(), s.tracks[0]);
    EXPECT_TRUE(onAir->isPlaying());
    EXPECT_GT(onAir->GetPosition(), position);
    EXPECT_TRUE(atProgramLevel()) << onAir->getVolume() << " against "
                                  << s.w->outvol[std::size_t(deck.Channel)];

    // The next press plays a sound whole file.
    side.start(s, s.tracks[2]);
    EXPECT_TRUE(waitUntil(
        [&] {
            MyPlayer* p = playerOf(side.index);
            return side.playing(s, s.tracks[2]) && p->isPlaying() && p->GetPosition() > 0.5;
        },
        30000))
        << "the next one plays";
    EXPECT_EQ(report1::instance().text().count(said), 1) << "nothing told again";
}

INSTANTIATE_TEST_SUITE_P(PreviewAndPads, StoppedSoundProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
