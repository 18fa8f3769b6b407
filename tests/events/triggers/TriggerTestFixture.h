#pragma once
// A break trigger window of its own for each test: a host that records what the window asks
// of the program, a port list the test fills, and network inputs on free loopback ports.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "events/triggers/BreakTriggerHost.h"
#include "events/triggers/addEventInsertBreakSerial.h"

namespace triggertest {

struct TriggerTestHost final : triggers::BreakTriggerHost {
    int segues = 0;
    int failSafeStops = 0;
    QStringList reports, stamped, debug, messages, breaks;
    bool option = false;

    void segue() override { ++segues; }
    void stopFailSafe() override { ++failSafeStops; }
    void reportLine(const QString& text) override { reports << text; }
    void reportLineWithTimeStamp(const QString& text) override { stamped << text; }
    void debugLog(const QString& text) override { debug << text; }
    void showMessage(const QString& text) override { messages << text; }
    void addBreak(const QString& code) override { breaks << code; }
    bool optionKeyDown() override { return option; }
};

struct TriggerTestPorts final : triggers::SerialPortList {
    QStringList list;
    QStringList names() const override { return list; }
};

class TriggerWindowTest : public ::testing::Test {
  protected:
    TriggerTestHost host;
    TriggerTestPorts ports;
    triggers::NetworkTriggerConfig network = [] {
        triggers::NetworkTriggerConfig c;
        c.tcpPort = 0;
        c.udpPort = 0;
        return c;
    }();
    int networkIdleMs = 60000;
    std::unique_ptr<triggers::addEventInsertBreakSerial> window;

    triggers::addEventInsertBreakSerial& make() {
        triggers::addEventInsertBreakSerial::Parts parts;
        parts.host = &host;
        parts.ports = &ports;
        parts.network = network;
        parts.networkIdleMs = networkIdleMs;
        window = std::make_unique<triggers::addEventInsertBreakSerial>(parts);
        return *window;
    }
    void TearDown() override;
};

}  // namespace triggertest
