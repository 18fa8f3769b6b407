#pragma once
// Scripts run on a web page whose answers the players read at once, though WebEngine runs
// scripts asynchronously:
// - scripts run in the order given; those given while a page loads wait for it, so that the
//   page's functions exist when they run;
// - a query answers what the same script answered last time (position and volume are polled
//   many times a second) and asks again in the background, one request at a time per script;
// - forgetting the answers (a new page, new media) drops every answer still on its way.
// Main thread only.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWebEnginePage;

class PageScriptChannel {
  public:
    using IsQuery = bool (*)(const QString& script);
    using AnswerText = QString (*)(const QVariant& result);

    // `where` names the channel in error reports; `isQuery` tells the scripts that only read.
    PageScriptChannel(const char* where, IsQuery isQuery, AnswerText answerText);
    ~PageScriptChannel();
    PageScriptChannel(const PageScriptChannel&) = delete;
    PageScriptChannel& operator=(const PageScriptChannel&) = delete;

    void setPage(QWebEnginePage* page) { page_ = page; }

    // Runs the script (after a load under way) and returns its last answer, empty while
    // there is none.
    QString run(const QString& script);

    // A load has begun: the answers and the scripts meant for the old page are dropped.
    void pageLoading();
    // The load is over: the waiting scripts run.
    void pageLoaded();
    bool loading() const { return loading_; }

    void forgetAnswers();
    // Drops the answers still on their way, keeping those read so far.
    void dropPending();
    // What the script reads next, before the page has answered it.
    void setAnswer(const QString& script, const QString& text) { answers_.insert(script, text); }
    QString answer(const QString& script) const { return answers_.value(script); }

  private:
    void send(const QString& script);

    const char* where_;
    IsQuery isQuery_;
    AnswerText answerText_;
    QWebEnginePage* page_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers after the end find none
    bool loading_ = false;
    QStringList waiting_;              // scripts given while the page loads
    QHash<QString, QString> answers_;  // the last answer of each script
    QHash<QString, bool> inFlight_;    // a query of that script is on its way
    unsigned epoch_ = 0;               // answers from before a reset are dropped
};
