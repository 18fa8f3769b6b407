#include "platform/video/VideoPresentation.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace platform {
namespace {

// Lifts the blank pointer at the first mouse move, then removes itself.
class CursorRestorer : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            QGuiApplication::restoreOverrideCursor();
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};

CursorRestorer* restorer = nullptr;

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                          kScreenSaverService, method);
}

void unInhibit(unsigned int cookie) {
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}

}  // namespace

VideoPresentation::~VideoPresentation() = default;

VideoPresentationDefaults::VideoPresentationDefaults() : answers_(std::make_unique<QObject>()) {}

VideoPresentationDefaults::~VideoPresentationDefaults() = default;

void VideoPresentationDefaults::setSystemUIMode(int mode) { mode_ = mode; }

void VideoPresentationDefaults::setPresentingVideo(bool presenting) {
    if (presenting == presenting_) return;
    presenting_ = presenting;
    ++inhibitGeneration_;
    if (!presenting) {
        if (inhibitCookie_ != 0) unInhibit(inhibitCookie_);
        inhibitCookie_ = 0;
        return;
    }
    // Asked without waiting: a desktop without the service (or no session bus) just answers
    // with an error, and the video plays on regardless.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Kelvara") << QStringLiteral("Presenting video");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), answers_.get());
    const unsigned int generation = inhibitGeneration_;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, answers_.get(),
                     [this, generation](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         QDBusPendingReply<unsigned int> reply = *w;
                         if (reply.isError()) return;
                         if (generation == inhibitGeneration_ && presenting_)
                             inhibitCookie_ = reply.value();
                         else
                             unInhibit(reply.value());
                     });
}

void VideoPresentationDefaults::obscureCursor() {
    if (qApp == nullptr || restorer != nullptr) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    restorer = new CursorRestorer(qApp);
    QObject::connect(restorer, &QObject::destroyed, [] { restorer = nullptr; });
    qApp->installEventFilter(restorer);
}

}  // namespace platform
