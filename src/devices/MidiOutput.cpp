#include "devices/MidiOutput.h"

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

MidiDestinationChoice chooseDestination(const std::vector<platform::midi::Endpoint>& destinations,
                                        const QList<QPair<QString, QString>>& devices) {
    MidiDestinationChoice choice;
    for (const platform::midi::Endpoint& d : destinations) {
        if (same(d.model(), QStringLiteral("DN-HC4500"))) choice.denonHC4500 = true;
        // A property the destination lacks is empty text, and an empty side of a pair
        // equals it.
        const auto makerMatches = [&](const QString& maker) { return same(maker, d.manufacturer); };
        const auto modelMatches = [&](const QString& model) { return same(model, d.model()); };
        // The first destination that matches a pair at all is the controller's, though a
        // later one might match on both texts.
        for (const auto& [maker, model] : devices) {
            if (makerMatches(maker) || modelMatches(model)) {
                choice.destination = d;
                return choice;
            }
        }
    }
    return choice;
}

void MidiOutput::midiSendNote(std::int64_t status, std::int64_t data1, std::int64_t data2) {
    if (system_ == nullptr || !destination_ || !system_->isOpen()) return;
    QByteArray bytes;
    for (std::int64_t n : {status, data1, data2}) bytes.append(static_cast<char>(n & 255));
    system_->send(*destination_, bytes);
}
