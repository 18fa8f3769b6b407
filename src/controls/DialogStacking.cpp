#include "controls/DialogStacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "controls/NoticeOwner.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"

namespace dialogstacking {

namespace {

// Whether the dialog is among the windows `window` is kept above.
bool standsAbove(const QWidget* window, const QWidget* dialog) {
    const QWindow* own = dialog->windowHandle();
    int steps = 0;
    for (const QWindow* w = window->windowHandle(); own && w && steps < 64;
         w = w->transientParent(), ++steps)
        if (w == own) return true;
    return false;
}

void keepOnTop(QWidget* dialog, bool onTop) {
    if (dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void showAbove(QWidget* notice, QWidget* owner) {
    stayAbove(notice, owner);
    notice->show();
    notice->raise();
    notice->activateWindow();
}

// A notice already on the screen is made its owner's and raised over it.
void restackAbove(QWidget* notice, QWidget* owner) {
    QWindow* own = notice->windowHandle();
    if (!own || !owner->windowHandle()) return;
    keepOnTop(notice, keptOnTop(owner));
    own->setTransientParent(owner->windowHandle());
    notice->raise();
    // The owner took the keys as it showed; the notice in front of it takes them back.
    notice->activateWindow();
}

// Puts a notice shown before its owner above the owner once the owner has shown (on the next
// pass of the event loop, when the owner's window stands on the screen); goes with the notice.
class OwnerShowWatch final : public QObject {
  public:
    OwnerShowWatch(QWidget* notice, QWidget* owner)
        : QObject(notice), notice_(notice), owner_(owner) {
        owner->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == owner_ && event->type() == QEvent::Show) {
            owner_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                catchAll("dialogstacking.showNotice", [this] {
                    if (notice_ && owner_ && notice_->isVisible()) restackAbove(notice_, owner_);
                    deleteLater();
                });
            });
        }
        return false;
    }

  private:
    QPointer<QWidget> notice_;
    QPointer<QWidget> owner_;
};

}  // namespace

bool keptOnTop(const QWidget* window) {
    if (!window) return false;
    if (const QWindow* handle = window->windowHandle())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void stayAbove(QWidget* dialog, QWidget* opener) {
    if (!dialog || dialog->isVisible()) return;
    if (opener == dialog || (opener && opener->isAncestorOf(dialog))) opener = nullptr;
    // A window just hidden may still count as active (the list chooser the dialog asked a
    // moment ago): it is no opener, and one that stands above the dialog itself would make
    // the two each other's parent, which Qt's modal check walks round for ever.
    if (opener && (!opener->isVisible() || standsAbove(opener, dialog))) opener = nullptr;
    keepOnTop(dialog, keptOnTop(opener));
    dialog->winId();  // the native window, to be given its opener
    if (QWindow* own = dialog->windowHandle())
        own->setTransientParent(opener ? opener->windowHandle() : nullptr);
}

void showNotice(QWidget* notice) {
    if (!notice || notice->isVisible()) return;
    QWidget* owner = Seam<NoticeOwner>::get().noticeOwner();
    if (owner == notice) owner = nullptr;
    const bool ownerShown = owner && owner->isVisible();
    showAbove(notice, ownerShown ? owner : nullptr);
    if (owner && !ownerShown && !encodedecode::quitnow()) new OwnerShowWatch(notice, owner);
}

void aboveEveryWindow(QWidget* dialog) {
    if (!dialog || dialog->isVisible()) return;
    bool onTop = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && keptOnTop(window)) onTop = true;
    keepOnTop(dialog, onTop);
}

}  // namespace dialogstacking
