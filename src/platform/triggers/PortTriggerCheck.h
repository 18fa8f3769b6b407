#pragma once
// The event engine's question for a "Port Trigger" event: has the awaited text arrived on
// one of the break trigger inputs (serial, TCP, UDP)? The break trigger listener of the
// main window answers it; until it is installed nothing arrives.
#include <QString>

#include "platform/Seam.h"

namespace triggers {

class PortTriggerCheck {
  public:
    virtual ~PortTriggerCheck() = default;
    // True once for each arrival of the text (the match is consumed from the inputs).
    virtual bool checkBuffer(const QString& awaited) {
        (void)awaited;
        return false;
    }
};

}  // namespace triggers
