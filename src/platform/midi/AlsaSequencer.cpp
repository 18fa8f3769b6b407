#include "platform/midi/AlsaSequencer.h"

#include <alsa/asoundlib.h>

#include <QFileInfo>

namespace platform::midi {

AlsaSequencer::~AlsaSequencer() {
    if (seq_ != nullptr) snd_seq_close(seq_);
}

bool AlsaSequencer::deviceAvailable() { return QFileInfo::exists(QStringLiteral("/dev/snd/seq")); }

bool AlsaSequencer::openClient(const QString& name) {
    if (seq_ != nullptr) return true;
    // Without the device the library would only print its own complaint.
    if (!deviceAvailable()) return false;
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) {
        seq_ = nullptr;
        return false;
    }
    snd_seq_set_client_name(seq_, name.toUtf8().constData());
    return true;
}

int AlsaSequencer::clientId() const { return seq_ ? snd_seq_client_id(seq_) : -1; }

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
    return inPort_ >= 0;
}

std::vector<Endpoint> AlsaSequencer::ports(unsigned int capabilities) {
    std::vector<Endpoint> found;
    if (seq_ == nullptr) return found;
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    snd_seq_client_info_malloc(&client);
    snd_seq_port_info_malloc(&port);
    const int self = snd_seq_client_id(seq_);
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq_, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        // The system client (timer, announcements) and this program are no sources.
        if (id == SND_SEQ_CLIENT_SYSTEM || id == self) continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq_, port) >= 0) {
            if ((snd_seq_port_info_get_capability(port) & capabilities) != capabilities) continue;
            if (snd_seq_port_info_get_capability(port) & SND_SEQ_PORT_CAP_NO_EXPORT) continue;
            const unsigned int type = snd_seq_port_info_get_type(port);
            Endpoint e;
            e.client = id;
            e.port = snd_seq_port_info_get_port(port);
            e.clientName = QString::fromUtf8(snd_seq_client_info_get_name(client));
            e.portName = QString::fromUtf8(snd_seq_port_info_get_name(port));
            e.hardware = (type & (SND_SEQ_PORT_TYPE_HARDWARE | SND_SEQ_PORT_TYPE_PORT)) != 0;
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
    return snd_seq_connect_from(seq_, inPort_, source.client, source.port) >= 0;
}

}  // namespace platform::midi
