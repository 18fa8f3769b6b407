// The real ALSA sequencer, where the machine has one: a port of a second client, marked as a
// device, sends a note to the program's "Kelvara In" and the bytes arrive on the main thread;
// a port of another program that subscribes itself is not heard.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include "platform/midi/AlsaSequencer.h"
#include "support/WaitUntil.h"

namespace {

using platform::midi::AlsaSequencer;

TEST(AlsaSequencerTest, AConnectedSourcesNoteArrivesOnTheMainThread) {
    if (!AlsaSequencer::deviceAvailable()) GTEST_SKIP() << "no /dev/snd/seq on this machine";
    AlsaSequencer program;
    ASSERT_TRUE(program.openClient(QStringLiteral("Kelvara")));
    ASSERT_TRUE(program.createOutputPort(QStringLiteral("Kelvara Out")));
    ASSERT_TRUE(program.createInputPort(QStringLiteral("Kelvara In")));
    QList<QByteArray> heard;
    program.setInputHandler(
        [&](const platform::midi::Endpoint&, const QByteArray& b) { heard << b; });

    snd_seq_t* device = nullptr;
    ASSERT_EQ(snd_seq_open(&device, "default", SND_SEQ_OPEN_DUPLEX, 0), 0);
    snd_seq_set_client_name(device, "Test Controller");
    const int port = snd_seq_create_simple_port(
        device, "Test Controller Out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE);
    ASSERT_GE(port, 0);
    platform::midi::Endpoint source;
    for (const auto& e : program.sources())
        if (e.client == snd_seq_client_id(device)) source = e;
    ASSERT_TRUE(source.hardware);
    ASSERT_TRUE(program.connectSource(source));

    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    snd_seq_ev_set_source(&ev, port);
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    snd_seq_ev_set_noteon(&ev, 0, 60, 100);
    ASSERT_GE(snd_seq_event_output_direct(device, &ev), 0);
    EXPECT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard[0], QByteArray("\x90\x3C\x64"));
    program.close();
    snd_seq_close(device);
}

}  // namespace
