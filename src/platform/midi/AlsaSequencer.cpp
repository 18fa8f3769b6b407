/*
 * Carries MIDI between the program and other ALSA sequencer clients. The client is opened first,
 * then its ports are created; creating the input port starts a thread that polls for events, turns
 * those of connected sources back into MIDI bytes and queues them for the handler on the thread of
 * mainThread_. Sending encodes bytes into one event and goes straight to its destination. One
 * mutex guards the sequencer handle shared by the reader and the callers, a second the list of
 * connected sources.
 */
#include "platform/midi/AlsaSequencer.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <QFileInfo>
#include <QMetaObject>
#include <vector>

#include "platform/midi/SoundCardDevice.h"

namespace platform::midi {
namespace {

// The maker a USB card's long name begins with ("<maker> <product> at usb-..."); the short
// name is the product.
QString cardManufacturer(int card) {
    if (card < 0) return {};
    char* shortName = nullptr;
    char* longName = nullptr;
    QString maker;
    if (snd_card_get_name(card, &shortName) >= 0 && snd_card_get_longname(card, &longName) >= 0) {
        const QString product = QString::fromUtf8(shortName);
        const QString full = QString::fromUtf8(longName);
        // With the long name "Acme Pad at usb-1" and the short name "Pad", the match is at 5 and
        // the maker is "Acme". A match at 0 leaves no text before the product, so the maker stays
        // empty, as it does without a match.
        const qsizetype at = product.isEmpty() ? -1 : full.indexOf(product);
        if (at > 0) maker = full.left(at).trimmed();
    }
    // The library allocates both names and leaves freeing them to the caller; one that was never
    // filled is null, which free accepts.
    free(shortName);
    free(longName);
    return maker;
}

// A message longer than this (system exclusive) is not one the mapping reads.
constexpr long kLargestMessage = 256;

}  // namespace

AlsaSequencer::~AlsaSequencer() { close(); }

bool AlsaSequencer::deviceAvailable() { return QFileInfo::exists(QStringLiteral("/dev/snd/seq")); }

bool AlsaSequencer::openClient(const QString& name) {
    if (seq_ != nullptr) return true;
    // Without the device the library would only print its own complaint.
    if (!deviceAvailable()) return false;
    // Non-blocking mode makes an input call on an empty queue return an error at once. The reader
    // relies on this to end its batch and release seqMutex_.
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) {
        seq_ = nullptr;
        return false;
    }
    snd_seq_set_client_name(seq_, name.toUtf8().constData());
    return true;
}

void AlsaSequencer::close() {
    // The reader uses seq_ without checking it, so it has to be joined before the handle is
    // closed.
    stopReader();
    if (seq_ != nullptr) snd_seq_close(seq_);
    seq_ = nullptr;
    inPort_ = outPort_ = -1;
}

int AlsaSequencer::clientId() const { return seq_ ? snd_seq_client_id(seq_) : -1; }

// Capabilities are stated from the other client's side: READ and SUBS_READ let others read from
// this port and subscribe to it, which makes it an output here.
bool AlsaSequencer::createOutputPort(const QString& name) {
    if (seq_ == nullptr) return false;
    outPort_ = snd_seq_create_simple_port(
        seq_, name.toUtf8().constData(), SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    return outPort_ >= 0;
}

bool AlsaSequencer::createInputPort(const QString& name) {
    if (seq_ == nullptr) return false;
    inPort_ = snd_seq_create_simple_port(
        seq_, name.toUtf8().constData(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // The reader starts only once a port exists; a later call finds the thread running and starts
    // no second one.
    if (inPort_ >= 0) startReader();
    return inPort_ >= 0;
}

std::vector<Endpoint> AlsaSequencer::ports(unsigned int capabilities) {
    std::vector<Endpoint> found;
    if (seq_ == nullptr) return found;
    std::lock_guard seqLock(seqMutex_);
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    snd_seq_client_info_malloc(&client);
    snd_seq_port_info_malloc(&port);
    const int self = snd_seq_client_id(seq_);
    // The queries return the next id after the one set, so -1 makes the walk begin at 0. The port
    // walk below restarts the same way for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq_, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        // The system client (timer, announcements) and this program are no sources.
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self) continue;
        const int card = snd_seq_client_info_get_card(client);
        DeviceNames device = soundCardDeviceNames(card);
        // The card's long name is consulted only when soundCardDeviceNames gives no maker.
        if (device.manufacturer.isEmpty()) device.manufacturer = cardManufacturer(card);
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq_, port) >= 0) {
            // Every requested bit must be present: a port that can be read but not subscribed to
            // is no source.
            if ((snd_seq_port_info_get_capability(port) & capabilities) != capabilities) continue;
            if (snd_seq_port_info_get_capability(port) & SND_SEQ_PORT_CAP_NO_EXPORT) continue;
            const unsigned int type = snd_seq_port_info_get_type(port);
            Endpoint e;
            e.client = id;
            e.port = snd_seq_port_info_get_port(port);
            e.clientName = QString::fromUtf8(snd_seq_client_info_get_name(client));
            e.portName = QString::fromUtf8(snd_seq_port_info_get_name(port));
            e.hardware = (type & (SND_SEQ_PORT_TYPE_HARDWARE | SND_SEQ_PORT_TYPE_PORT)) != 0;
            e.manufacturer = device.manufacturer;
            e.modelName = device.model;
            found.push_back(e);
        }
    }
    snd_seq_port_info_free(port);
    snd_seq_client_info_free(client);
    return found;
}

std::vector<Endpoint> AlsaSequencer::sources() {
    return ports(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
}

std::vector<Endpoint> AlsaSequencer::destinations() {
    return ports(SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
}

bool AlsaSequencer::connectSource(const Endpoint& source) {
    if (seq_ == nullptr || inPort_ < 0) return false;
    {
        // The two mutexes are taken one after the other, never nested. The reader takes
        // connectedMutex_ while holding seqMutex_, so nesting them here in the opposite order
        // could deadlock.
        std::lock_guard seqLock(seqMutex_);
        if (snd_seq_connect_from(seq_, inPort_, source.client, source.port) < 0) return false;
    }
    std::lock_guard lock(connectedMutex_);
    connected_.push_back(source);
    return true;
}

// The handler has no lock. The queued call in deliver reads it on the thread of mainThread_, so it
// should be set from that thread.
void AlsaSequencer::setInputHandler(InputHandler handler) { handler_ = std::move(handler); }

bool AlsaSequencer::send(const Endpoint& destination, const QByteArray& bytes) {
    if (seq_ == nullptr || outPort_ < 0 || destination.client < 0 || bytes.isEmpty()) return false;
    snd_midi_event_t* encoder = nullptr;
    if (snd_midi_event_new(kLargestMessage, &encoder) < 0) return false;
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    // Encoding stops at the first complete message, so one call sends one message: 90 3C 7F (hex)
    // becomes a single note-on event.
    const long used = snd_midi_event_encode(
        encoder, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), &ev);
    snd_midi_event_free(encoder);
    // An unfinished message such as 90 3C consumes bytes but leaves the event type at NONE, and is
    // refused here.
    if (used <= 0 || ev.type == SND_SEQ_EVENT_NONE) return false;
    snd_seq_ev_set_source(&ev, outPort_);
    snd_seq_ev_set_dest(&ev, destination.client, destination.port);
    // Direct events bypass the sequencer's queues and are delivered at once.
    snd_seq_ev_set_direct(&ev);
    std::lock_guard seqLock(seqMutex_);
    return snd_seq_event_output_direct(seq_, &ev) >= 0;
}

void AlsaSequencer::startReader() {
    if (reader_.joinable()) return;
    // Cleared before the thread starts; left set by an earlier close, it would end the new
    // reader's loop immediately.
    stopping_ = false;
    reader_ = std::thread([this] {
        // Nothing of a failed read may end the program: the reader just stops.
        try {
            readEvents();
        } catch (...) {
        }
    });
}

void AlsaSequencer::stopReader() {
    // Set before the join. A reader waiting in poll sees it after at most about 100 ms.
    stopping_ = true;
    if (reader_.joinable()) reader_.join();
}

// Other clients can address the input port without being connected by connectSource; their events
// are dropped by this check.
bool AlsaSequencer::fromConnectedSource(int client, int port) {
    std::lock_guard lock(connectedMutex_);
    for (const Endpoint& e : connected_)
        if (e.client == client && e.port == port) return true;
    return false;
}

void AlsaSequencer::readEvents() {
    snd_midi_event_t* decoder = nullptr;
    if (snd_midi_event_new(kLargestMessage, &decoder) < 0) return;
    snd_midi_event_no_status(decoder, 1);  // every message carries its status byte
    const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
    std::vector<pollfd> fds(static_cast<size_t>(count));
    snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned int>(count), POLLIN);
    unsigned char buffer[kLargestMessage];
    while (!stopping_) {
        // Wakes up now and then to see whether the sequencer is closing.
        if (poll(fds.data(), fds.size(), 100) <= 0) continue;
        // Held while the waiting events are drained, so send and ports wait for the batch to end.
        // The handler never runs under this lock, since deliver only queues the call.
        std::lock_guard seqLock(seqMutex_);
        snd_seq_event_t* ev = nullptr;
        while (!stopping_ && snd_seq_event_input(seq_, &ev) >= 0 && ev != nullptr) {
            if (!fromConnectedSource(ev->source.client, ev->source.port)) continue;
            snd_midi_event_reset_decode(decoder);
            const long n = snd_midi_event_decode(decoder, buffer, sizeof buffer, ev);
            // Events with no MIDI form, such as sequencer notices, and those too long for the
            // buffer give an error here and are skipped.
            if (n <= 0) continue;
            // Only the address is filled in; a handler that needs the port's names must look them
            // up by client and port.
            Endpoint source;
            source.client = ev->source.client;
            source.port = ev->source.port;
            deliver(source, QByteArray(reinterpret_cast<const char*>(buffer), n));
        }
    }
    snd_midi_event_free(decoder);
}

void AlsaSequencer::deliver(const Endpoint& source, const QByteArray& bytes) {
    // The lambda holds copies of the source and the bytes, because the reader reuses its buffer
    // for the next event. Queued delivery keeps the order of arrival, and Qt drops calls still
    // pending when mainThread_ is destroyed.
    QMetaObject::invokeMethod(
        &mainThread_,
        [this, source, bytes] {
            if (handler_) handler_(source, bytes);
        },
        Qt::QueuedConnection);
}

}  // namespace platform::midi
