#pragma once
// An insert into the playlist that nobody at the station's screen started: a web command's
// break or track, an event's break. The insert is the window's own and asks the replace
// question before it cuts a track heard on the idle deck, so it waits until nothing else is
// under way on the main thread: no main-loop pass (where the events run), no window or alert
// waited on, no long operation letting events run, no opening or quit. Opened in the middle of
// such work the question would hold that work until somebody answered.
//
// One insert is asked at a time. A web request that comes while another insert waits is told
// so at once, so that the station's screen never stacks questions nobody asked for there; an
// event's insert takes its turn behind it. Whoever asked hears what became of the insert once
// the operator has answered; at the program's end the inserts still waiting are told the
// station quits, and none of them runs.
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "network/WebCommandTarget.h"

class form1;

class RemoteInsert final : public QObject {
  public:
    using Outcome = network::InsertOutcome;
    struct Request {
        // The insert itself, at the free moment: it may ask the replace question.
        std::function<Outcome()> insert;
        // `waiting` as the wait begins, `done` once with the outcome (either may be empty).
        network::InsertReply reply;
        // An event's insert waits behind one that waits; a web request is told at once.
        bool takesItsTurn = false;
    };

    explicit RemoteInsert(form1& window);
    ~RemoteInsert() override;

    void request(Request request);

    // Whether the main thread has nothing under way that a question opened now would hold.
    static bool mainThreadFree(const form1& window);

  private:
    void askWhenFree();
    void askFirst();
    void endWaiting(Outcome outcome);
    bool hasPlaylist() const;

    form1& window_;
    std::deque<Request> waiting_;  // not asked yet, in their order
    bool asking_ = false;          // an insert runs, its question perhaps on the screen
    QTimer retry_;
};
