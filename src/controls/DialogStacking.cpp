#include "controls/DialogStacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "controls/ModalKeys.h"
#include "controls/NoticeOwner.h"
#include "controls/WindowKinds.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "platform/system/WindowOwner.h"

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

// The window's next mapping leaves the keys where they are (on) or lets the window manager give
// them to it as usual (off). The toolkit hands the widget's attribute to its native window only
// as it makes that, and reads the native window's own setting at every mapping: both are set.
void showWithoutTheKeys(QWidget& window, bool on) {
    window.setAttribute(Qt::WA_ShowWithoutActivating, on);
    if (QWindow* handle = window.windowHandle())
        handle->setProperty("_q_showWithoutActivating", on);
}

void showAbove(QWidget* window, QWidget* owner, bool takeKeys = true) {
    stayAbove(window, owner);
    showWithoutTheKeys(*window, !takeKeys);
    window->show();
    showWithoutTheKeys(*window, false);
    window->raise();
    if (takeKeys) window->activateWindow();
}

// A window already on the screen is made its owner's and raised over it. The toolkit tells
// the window system the window a window belongs to only as it maps it: one mapped before its
// owner stands as a window of its own, and the owner, mapped after it, covers it. Where the
// window system can be told for a mapped window (X11), the window stays on the screen, and a
// key typed to it meanwhile still reaches it; elsewhere it is taken down and mapped again, now
// as its owner's, in the place it had.
void restackAbove(QWidget* window, QWidget* owner, bool takeKeys) {
    QWindow* ownerHandle = owner->windowHandle();
    if (!ownerHandle) return;
    QWindow* own = window->windowHandle();
    if (own && keptOnTop(window) == keptOnTop(owner) && !standsAbove(owner, window) &&
        platform::tellOwnerOfShownWindow(*own, *ownerHandle)) {
        own->setTransientParent(ownerHandle);
        window->raise();
        if (takeKeys) window->activateWindow();
        return;
    }
    const QRect place = window->geometry();
    window->hide();
    window->setGeometry(place);
    showAbove(window, owner, takeKeys);
}

// The program's main window, unless it is the window itself.
QWidget* ownerOf(const QWidget* window) {
    QWidget* owner = Seam<NoticeOwner>::get().noticeOwner();
    return owner == window ? nullptr : owner;
}

// The windows shown while the main window is still to show (or still to be made), put above
// it once it shows (on the next pass of the event loop, when its window stands on the
// screen), in the order they were shown; those that take the keys (the notices) come last, in
// front of the others, the last of them with the keys. Listens to every show of the program
// while windows wait, and to nothing otherwise.
class MainWindowShowWatch final : public QObject {
  public:
    static void add(QWidget* window, bool takeKeys) {
        static QPointer<MainWindowShowWatch> watch;
        if (!qApp) return;
        if (!watch) watch = new MainWindowShowWatch(qApp);
        for (const Waiting& w : watch->waiting_)
            if (w.window == window) return;  // one place in the queue, however often shown
        if (watch->waiting_.empty()) qApp->installEventFilter(watch);
        watch->waiting_.push_back({window, takeKeys});
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* shown = static_cast<QWidget*>(watched);
        if (shown != Seam<NoticeOwner>::get().noticeOwner()) return false;
        qApp->removeEventFilter(this);
        QPointer<QWidget> owner(shown);
        std::vector<Waiting> waiting;
        waiting.swap(waiting_);
        // A notice on the screen keeps the keys as the main window maps (its show event
        // comes first), where the window manager would give them to the new window until the
        // notice took them back: a key typed to the notice then went to the main window.
        const bool keysStay = std::any_of(waiting.begin(), waiting.end(), [](const Waiting& w) {
            return w.takeKeys && w.window && w.window->isVisible();
        });
        if (keysStay) showWithoutTheKeys(*shown, true);
        QTimer::singleShot(0, this, [owner, waiting, keysStay] {
            catchAll("dialogstacking.aboveOwnerOnceShown", [&] {
                if (!owner) return;
                if (keysStay) showWithoutTheKeys(*owner, false);
                restackAll(*owner, waiting);
            });
        });
        return false;
    }

  private:
    struct Waiting {
        QPointer<QWidget> window;
        bool takeKeys = false;
    };

    using QObject::QObject;

    static void restackAll(QWidget& owner, const std::vector<Waiting>& waiting) {
        for (bool keys : {false, true})
            for (const Waiting& w : waiting)
                if (w.takeKeys == keys && w.window && w.window->isVisible())
                    restackAbove(w.window, &owner, keys);
    }

    std::vector<Waiting> waiting_;
};

void watchOwnerShow(QWidget* window, bool takeKeys) {
    if (encodedecode::quitnow()) return;
    const QWidget* owner = ownerOf(window);
    if (owner && owner->isVisible()) return;
    MainWindowShowWatch::add(window, takeKeys);
}

}  // namespace

bool keptOnTop(const QWidget* window) {
    if (!window) return false;
    if (const QWindow* handle = window->windowHandle())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool heldBy(const QWidget* window, const QWidget* question) {
    return window && question && question != window && question->isVisible() &&
           question->windowModality() != Qt::NonModal && window->windowModality() == Qt::NonModal &&
           modalkeys::blocks(question, window);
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
    QWidget* owner = ownerOf(notice);
    showAbove(notice, owner && owner->isVisible() ? owner : nullptr);
    watchOwnerShow(notice, true);
}

void aboveOwnerOnceShown(QWidget* window) {
    if (window) watchOwnerShow(window, false);
}

void aboveEveryWindow(QWidget* dialog) {
    if (!dialog || dialog->isVisible()) return;
    bool onTop = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && keptOnTop(window)) onTop = true;
    keepOnTop(dialog, onTop);
}

namespace {

const char* const kGivenOwner = "kelvaraStackedOverKeptWindow";

// Windows the rule leaves alone: the transient kinds (menus, tooltips, the splash), the main
// window, and a dialog that blocks only its own parent, which must stay that parent's.
bool outsideTheRule(const QWidget* window) {
    return windowkinds::transient(window) || window == ownerOf(nullptr) ||
           window->windowModality() == Qt::WindowModal;
}

// The window kept above the others that a new window should stand over: the active one when
// it is kept above, else the last one of them shown; null when none is shown. A question that
// holds the new window is none: the window stays beneath it.
QWidget* keptWindowShown(const QWidget* window) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && active->isVisible() && keptOnTop(active) &&
        !heldBy(window, active))
        return active;
    QWidget* kept = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && keptOnTop(w) && !outsideTheRule(w) &&
            !heldBy(window, w))
            kept = w;
    return kept;
}

void applyShowRule(QWidget* window) {
    QWindow* own = window->windowHandle();
    if (!own || outsideTheRule(window) || keptOnTop(window)) return;
    const QWindow* parent = own->transientParent();
    const bool given = window->property(kGivenOwner).toBool();
    QWidget* kept = keptWindowShown(window);
    if (!kept) {
        // Given an owner by this rule when one was kept above: its own window again.
        if (given) {
            own->setTransientParent(nullptr);
            window->setProperty(kGivenOwner, false);
        }
        return;
    }
    // Already in front of the kept window: its own, or of a window kept above.
    if (parent && parent->isVisible() && parent->flags().testFlag(Qt::WindowStaysOnTopHint)) return;
    if (standsAbove(kept, window)) return;
    own->setTransientParent(kept->windowHandle());
    window->setProperty(kGivenOwner, true);
}

}  // namespace

bool ownerGivenByTheShowRule(const QWidget* window) {
    return window && window->property(kGivenOwner).toBool();
}

ShowRule::ShowRule() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

ShowRule::~ShowRule() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// A window's show event comes before the window system maps it, which is when the window it
// belongs to is read.
bool ShowRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    catchAll("dialogstacking.ShowRule", [window] { applyShowRule(window); });
    return false;
}

}  // namespace dialogstacking
