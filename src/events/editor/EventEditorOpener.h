#pragma once
// How the preferences window's Events page opens the event editor for a new event of a
// kind, with a library record for an Insert Track event (-1: the editor asks for the
// target). The event engine of the main window installs it while it lives.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

namespace eventeditor {

class EventEditorOpener {
  public:
    virtual ~EventEditorOpener() = default;
    virtual void openEventEditor(const QString& kind, std::int64_t record) = 0;
};

// No main window: no editor.
class EventEditorOpenerDefaults final : public EventEditorOpener {
  public:
    void openEventEditor(const QString&, std::int64_t) override {}
};

}  // namespace eventeditor

template <>
struct SeamDefault<eventeditor::EventEditorOpener> {
    using type = eventeditor::EventEditorOpenerDefaults;
};
