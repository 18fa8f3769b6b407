#include "platform/system/SpeechOutput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QTextToSpeech>
#include <QThread>
#include <memory>
#include <optional>

namespace platform {
namespace {

std::function<bool(const QString&)>& replacement() {
    static std::function<bool(const QString&)> speaker;
    return speaker;
}

void toMain(std::function<void()> job) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(job), Qt::QueuedConnection);
}

// The speech thread: the engine and the text waiting to be spoken. Made at the first text and
// kept for the run; the program's end ends the engine and the thread (end), and a text given
// after that starts them again.
class SpeechThread {
  public:
    static SpeechThread& instance() {
        if (!made) made = new SpeechThread;
        return *made;
    }
    static SpeechThread* made;  // main thread

    // The newest text waits for the thread; an older one still waiting is cut off by it.
    void speak(const QString& text, std::function<void()> unspoken) {
        {
            QMutexLocker lock(&mutex_);
            waiting_ = Waiting{text, std::move(unspoken)};
        }
        if (!thread_.isRunning()) thread_.start();
        QMetaObject::invokeMethod(
            context_, [this] { speakWaiting(); }, Qt::QueuedConnection);
    }

    // The text still waiting is dropped, and the engine goes on its thread, which then ends;
    // false when the thread still runs after `ms` ms (a stalled speech service holds it).
    bool end(int ms) {
        {
            QMutexLocker lock(&mutex_);
            waiting_.reset();
        }
        if (!thread_.isRunning()) return true;
        QMetaObject::invokeMethod(
            context_,
            [this] {
                speech_.reset();
                tried_ = false;
                thread_.quit();
            },
            Qt::QueuedConnection);
        return thread_.wait(QDeadlineTimer(ms));
    }

    bool running() const { return thread_.isRunning(); }

    void setEngineMaker(std::function<std::unique_ptr<QTextToSpeech>()> maker) {
        QMutexLocker lock(&mutex_);
        maker_ = std::move(maker);
    }

  private:
    struct Waiting {
        QString text;
        std::function<void()> unspoken;
    };

    SpeechThread() {
        thread_.setObjectName(QStringLiteral("Speech"));
        context_->moveToThread(&thread_);
    }

    // ---- On the speech thread ----

    // Made once; null when no engine is installed or the engine failed to start.
    QTextToSpeech* engine() {
        if (!tried_) {
            tried_ = true;
            std::function<std::unique_ptr<QTextToSpeech>()> maker;
            {
                QMutexLocker lock(&mutex_);
                maker = maker_;
            }
            if (maker)
                speech_ = maker();
            else if (!QTextToSpeech::availableEngines().isEmpty())
                speech_ = std::make_unique<QTextToSpeech>();
        }
        if (speech_ && speech_->state() == QTextToSpeech::Error) return nullptr;
        return speech_.get();
    }

    // The engine first, however long it takes to be made, then the text waiting by then:
    // the texts given meanwhile have each cut off the one before.
    void speakWaiting() {
        QTextToSpeech* speech = engine();
        std::optional<Waiting> next;
        {
            QMutexLocker lock(&mutex_);
            next.swap(waiting_);
        }
        if (!next) return;  // spoken by an earlier pass
        if (speech) {
            speech->stop();
            speech->say(next->text);
            if (speech->state() != QTextToSpeech::Error) return;
        }
        if (next->unspoken) toMain(std::move(next->unspoken));
    }

    QThread thread_;
    QObject* context_ = new QObject;  // lives on the thread, with the engine
    QMutex mutex_;
    std::optional<Waiting> waiting_;
    std::unique_ptr<QTextToSpeech> speech_;
    bool tried_ = false;
    std::function<std::unique_ptr<QTextToSpeech>()> maker_;  // under the mutex
};

SpeechThread* SpeechThread::made = nullptr;

}  // namespace

void speakInterrupting(const QString& text, std::function<void()> unspoken) {
    if (replacement()) {
        if (!replacement()(text) && unspoken) unspoken();
        return;
    }
    SpeechThread::instance().speak(text, std::move(unspoken));
}

bool endSpeech(int ms) { return !SpeechThread::made || SpeechThread::made->end(ms); }

bool speechThreadRunning() { return SpeechThread::made && SpeechThread::made->running(); }

void setSpeechEngineForTesting(std::function<std::unique_ptr<QTextToSpeech>()> maker) {
    SpeechThread::instance().setEngineMaker(std::move(maker));
}

void setSpeakerForTesting(std::function<bool(const QString&)> speaker) {
    replacement() = std::move(speaker);
}

}  // namespace platform
