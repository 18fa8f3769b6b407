#pragma once
// What the web command server asks of the main window, on the main thread. The program's
// main window installs its implementation; the defaults do nothing and say so.
#include <QString>
#include <functional>

#include "platform/Seam.h"

namespace network {

// What became of a break asked for over the web.
enum class BreakOutcome {
    Inserted,  // the break is next
    // The heard track the break would have cut was kept (the operator's Cancel, or the
    // question closed unanswered): nothing changed.
    Kept,
    AlreadyAsking,  // another break asked for over the web still waits for the operator
    NoPlaylist,
    Quitting,  // the program ends: nothing was inserted
};

// How the main window tells the outcome of a break asked for over the web: `waiting` first
// when the outcome may wait for the operator's answer to a question on the station's screen,
// then `done` once with the outcome.
struct BreakReply {
    std::function<void()> waiting;
    std::function<void(BreakOutcome)> done;
};

class WebCommandTarget {
  public:
    virtual ~WebCommandTarget() = default;
    // form1.segway_click.
    virtual void segue() = 0;
    // form1.insertBreak at the next position, every time. A heard track on the idle deck is
    // cut only when the operator answers the replace question on the station's screen, so
    // the outcome may come long after the call.
    virtual void insertBreak(BreakReply reply) = 0;
    // The phrase search of `text` and the insert of its match as the next row; false when
    // nothing matches.
    virtual bool insertSearch(const QString& text) = 0;
    // The next record of the category (shoeboxGetNextRecord) inserted as the next row with
    // the meta "category"; false when the category gives none.
    virtual bool insertCategory(const QString& category) = 0;
    virtual void setRules(bool on) = 0;
    virtual bool rulesOn() = 0;
    // form1.adminmode and the FileAdminMode check.
    virtual void setAdminMode(bool on) = 0;
    // EventsEnable.
    virtual void setEventsEnabled(bool on) = 0;
};

class WebCommandTargetDefaults final : public WebCommandTarget {
  public:
    void segue() override {}
    void insertBreak(BreakReply reply) override { reply.done(BreakOutcome::NoPlaylist); }
    bool insertSearch(const QString&) override { return false; }
    bool insertCategory(const QString&) override { return false; }
    void setRules(bool) override {}
    bool rulesOn() override { return false; }
    void setAdminMode(bool) override {}
    void setEventsEnabled(bool) override {}
};

}  // namespace network

template <>
struct SeamDefault<network::WebCommandTarget> {
    using type = network::WebCommandTargetDefaults;
};
