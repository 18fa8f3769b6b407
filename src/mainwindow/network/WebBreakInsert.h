#pragma once
// The web command InsertBreak on the main window: a break at the next position through the
// window's own insert, which asks the replace question before it cuts a track heard on the
// idle deck. Nobody at the station's screen started the request, so the question waits until
// nothing else is under way on the main thread: no main-loop pass, no window or alert waited
// on, no long operation letting events run, no opening or quit. Opened in the middle of such
// work it would hold that work until somebody answered. The request is told what became of
// the break once the operator has answered; one request at a time waits for it, and another
// is told so at once.
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "network/WebCommandTarget.h"

class form1;

class WebBreakInsert final : public QObject {
  public:
    explicit WebBreakInsert(std::function<form1*()> window);
    ~WebBreakInsert() override;

    void request(network::BreakReply reply);

    // Whether the main thread has nothing under way that a question opened now would hold.
    static bool mainThreadFree(const form1& window);

  private:
    void askWhenFree();
    void ask(form1& window);
    void endWaiting(network::BreakOutcome outcome);
    form1* windowWithPlaylist() const;

    std::function<form1*()> window_;
    std::optional<network::BreakReply> waiting_;  // not asked yet
    bool asking_ = false;                         // its question is on the screen
    QTimer retry_;
};
