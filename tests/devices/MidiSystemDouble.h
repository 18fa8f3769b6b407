#pragma once
// A MIDI service double for the MIDI tests: records the client, ports, connections and every
// message sent, and plays messages from a source into the input handler.
#include <utility>
#include <vector>

#include "platform/midi/MidiSystem.h"

class MidiSystemDouble final : public platform::midi::MidiSystem {
  public:
    bool serviceUp = true;
    std::vector<platform::midi::Endpoint> sourceList, destinationList, connected;
    std::vector<std::pair<platform::midi::Endpoint, QByteArray>> sent;

    bool openClient(const QString&) override { return open_ = serviceUp; }
    bool isOpen() const override { return open_; }
    bool createOutputPort(const QString&) override { return open_; }
    bool createInputPort(const QString&) override { return open_; }
    std::vector<platform::midi::Endpoint> sources() override { return sourceList; }
    std::vector<platform::midi::Endpoint> destinations() override { return destinationList; }
    bool connectSource(const platform::midi::Endpoint& e) override {
        connected.push_back(e);
        return true;
    }
    void setInputHandler(InputHandler handler) override { handler_ = std::move(handler); }
    bool send(const platform::midi::Endpoint& d, const QByteArray& bytes) override {
        sent.emplace_back(d, bytes);
        return true;
    }
    // A connected source's message, as the service delivers it.
    void receive(const platform::midi::Endpoint& from, const QByteArray& bytes) {
        if (handler_) handler_(from, bytes);
    }

  private:
    bool open_ = false;
    InputHandler handler_;
};
