#pragma once
// A script that records the handlers it is asked to run and answers as the test sets it up:
// a value or an error per handler (the document handler names its documents "doc1",
// "doc2", ...), the running state of each player, and a compile result. Installed as the
// scripted player's script while it lives; a script still held after that (by the program's
// host, which outlives a test) answers nothing and records nowhere.
#include <QCoreApplication>
#include <QStringList>
#include <map>
#include <vector>

#include "playback/ASSPlayerHost.h"
#include "playback/ASSPlayerScript.h"
#include "playback/ASSPlayerSingleton.h"

class RecordingScript;

struct ScriptCall {
    QString handler;
    QVariantList params;
};

struct RecordingScriptState {
    std::vector<ScriptCall> calls;
    std::map<QString, QVariant> answers;          // handler -> value (absent: none)
    std::map<QString, ScriptError> errors;        // handler -> error (taken once)
    std::map<QString, ScriptError> alwaysErrors;  // handler -> error (every time)
    bool compiles = true;
    ScriptError compileError;
    bool mediaRunning = false, documentsRunning = false;
    bool throwOnRun = false;
    bool noDocumentReply = false;
    QString output;
    QStringList pairSinks;  // the sound server's sinks that serve a channel pair
    int documents = 0;
    RecordingScript* script = nullptr;   // the script made last
    std::vector<RecordingScript*> live;  // the scripts recording into this state
    int count(const QString& handler) const {
        int n = 0;
        for (const auto& c : calls) n += c.handler == handler;
        return n;
    }
    QStringList handlers() const {
        QStringList out;
        for (const auto& c : calls) out << c.handler;
        return out;
    }
};

class RecordingScript final : public PlayerScript {
  public:
    explicit RecordingScript(RecordingScriptState& s) : s_(&s) {
        s_->script = this;
        s_->live.push_back(this);
    }
    ~RecordingScript() override {
        if (s_->script == this) s_->script = nullptr;
        std::erase(s_->live, this);
    }
    // The state goes: from now on the script answers as one set up with nothing.
    void detach() {
        static RecordingScriptState nothing;
        if (s_->script == this) s_->script = nullptr;
        std::erase(s_->live, this);
        s_ = &nothing;
        s_->calls.clear();
    }
    // A failure told after its handler returned, as a player that loads in the background
    // tells it.
    void failLater(const LateFailure& failure) const { tellLate(failure); }
    bool compile(ScriptError& error) override {
        error = s_->compileError;
        return s_->compiles;
    }
    std::optional<ScriptReply> run(const QString& handler, const QVariantList& params,
                                   std::optional<ScriptError>& error) override {
        s_->calls.push_back({handler, params});
        if (s_->throwOnRun) throw std::runtime_error("platform failure");
        if (auto it = s_->alwaysErrors.find(handler); it != s_->alwaysErrors.end()) {
            error = it->second;
            return std::nullopt;
        }
        if (auto it = s_->errors.find(handler); it != s_->errors.end()) {
            error = it->second;
            s_->errors.erase(it);
            return std::nullopt;
        }
        if (handler == QLatin1String("openFileQT")) {
            if (s_->noDocumentReply) return std::nullopt;
            const QString name = QStringLiteral("doc") + QString::number(++s_->documents);
            return ScriptReply{name, documentDescription(name)};
        }
        const auto it = s_->answers.find(handler);
        if (it == s_->answers.end()) return std::nullopt;
        return ScriptReply{it->second, it->second.toString()};
    }
    bool applicationRunning(bool media) override {
        return media ? s_->mediaRunning : s_->documentsRunning;
    }
    // Recorded among the handlers, in the order it came.
    void reopenOutputs() override { s_->calls.push_back({QStringLiteral("reopenOutputs"), {}}); }
    QString outputDevice() const override { return s_->output; }
    // The sound server's pair sinks answer later, on the main thread, as the real script's.
    void setOutputDevice(const QString& d, const QString& pairSink,
                         std::function<void(bool)> pairFound) override {
        const bool found = !pairSink.isEmpty() && s_->pairSinks.contains(pairSink);
        s_->output = found ? pairSink : d;
        if (pairSink.isEmpty() || !pairFound) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive = std::weak_ptr<int>(alive_), pairFound, found] {
                if (!alive.expired()) pairFound(found);
            },
            Qt::QueuedConnection);
    }

  private:
    RecordingScriptState* s_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

struct UseRecordingScript {
    RecordingScriptState state;
    UseRecordingScript() {
        ASSPlayerSingleton::setScriptFactoryForTesting(
            [this] { return std::make_unique<RecordingScript>(state); });
    }
    ~UseRecordingScript() {
        ASSPlayerSingleton::setScriptFactoryForTesting(nullptr);
        for (RecordingScript* script : std::vector<RecordingScript*>(state.live)) script->detach();
    }
};

// The report window and the main window as the scripted player sees them.
struct FakeScriptedHost final : ASSPlayerHost {
    QString report;
    struct Line {
        QString text;
        bool compact, popover, dontShow;
    };
    std::vector<Line> lines;
    bool autoSeg = false, fullScreen = false;
    std::int64_t cued = 0;
    int screenWidth = 1440;
    QString reportText() override { return report; }
    void logline(const QString& text, bool compact, bool popover, bool dontShow) override {
        lines.push_back({text, compact, popover, dontShow});
        if (!popover) report += text + QLatin1Char('\n');
    }
    bool autoSegIsOn() override { return autoSeg; }
    std::int64_t nextCuedRecord() override { return cued; }
    bool mainWindowFullScreen() override { return fullScreen; }
    int mainScreenWidth() override { return screenWidth; }
};
