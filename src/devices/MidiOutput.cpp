#include "devices/MidiOutput.h"

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

MidiDestinationChoice chooseDestination(const std::vector<platform::midi::Endpoint>& destinations,
                                        const QList<QPair<QString, QString>>& devices) {
    MidiDestinationChoice choice;
    const platform::midi::Endpoint* partial = nullptr;
    for (const platform::midi::Endpoint& d : destinations) {
        if (same(d.model(), QStringLiteral("DN-HC4500"))) choice.denonHC4500 = true;
        // Another program's port is no controller.
        if (!d.hardware) continue;
        for (const auto& [maker, model] : devices) {
            const bool makerMatches = same(maker, d.manufacturer);
            const bool modelMatches = same(model, d.model());
            if (makerMatches && modelMatches && !choice.destination) choice.destination = d;
            if ((makerMatches || modelMatches) && partial == nullptr) partial = &d;
        }
    }
    if (!choice.destination && partial != nullptr) choice.destination = *partial;
    return choice;
}

void MidiOutput::midiSendNote(std::int64_t status, std::int64_t data1, std::int64_t data2) {
    if (system_ == nullptr || !destination_ || !system_->isOpen()) return;
    QByteArray bytes;
    for (std::int64_t n : {status, data1, data2}) bytes.append(static_cast<char>(n & 255));
    system_->send(*destination_, bytes);
}
