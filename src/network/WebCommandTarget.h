#pragma once
// What the web command server asks of the main window, on the main thread. The program's
// main window installs its implementation; the defaults do nothing and say so.
#include <QString>
#include <functional>

#include "platform/Seam.h"

namespace network {

// What became of an insert asked for over the web: a break, a track found by its text, or a
// category's next track.
enum class InsertOutcome {
    Inserted,  // it is next
    // The heard track the insert would have cut was kept (the operator's Cancel, or the
    // question closed unanswered): nothing changed.
    Kept,
    AlreadyAsking,  // another insert asked for over the web still waits for the operator
    NotFound,       // no track matches the text, or the category gives none
    NoPlaylist,
    Quitting,  // the program ends: nothing was inserted
    Failed,    // the insert failed (reported): nothing more is known
};

// How the main window tells the outcome of an insert asked for over the web: `waiting` first
// when the outcome may wait for the operator's answer to a question on the station's screen,
// then `done` once with the outcome.
struct InsertReply {
    std::function<void()> waiting;
    std::function<void(InsertOutcome)> done;
};

class WebCommandTarget {
  public:
    virtual ~WebCommandTarget() = default;
    // form1.segway_click.
    virtual void segue() = 0;
    // Each insert puts its row at the next position. A heard track on the idle deck is cut
    // only when the operator answers the replace question on the station's screen, so the
    // outcome may come long after the call.
    // form1.insertBreak at the next position, every time.
    virtual void insertBreak(InsertReply reply) = 0;
    // The phrase search of `text` and the insert of its first match; NotFound when nothing
    // matches.
    virtual void insertSearch(const QString& text, InsertReply reply) = 0;
    // The next record of the category (shoeboxGetNextRecord) inserted with the meta
    // "category"; NotFound when the category gives none.
    virtual void insertCategory(const QString& category, InsertReply reply) = 0;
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
    void insertBreak(InsertReply reply) override { reply.done(InsertOutcome::NoPlaylist); }
    void insertSearch(const QString&, InsertReply reply) override {
        reply.done(InsertOutcome::NoPlaylist);
    }
    void insertCategory(const QString&, InsertReply reply) override {
        reply.done(InsertOutcome::NoPlaylist);
    }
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
