/*
 * Works out where top-level windows go and puts them there. The functions that take a live window
 * collect its geometry, size limits and the screens' available areas as plain values, hand them to
 * the rules in placement, and apply the answer as a content rectangle. Settings hold content
 * rectangles while restoring and centring work on frames, so frameOf, restoredFrame and setFrame
 * must all shift by the same title bar height, or a window would creep at every start. A window's
 * own margins are known only once it has been shown, so titledFrameMarginsOf keeps them on the
 * window and until then borrows another window's.
 */
#include "core/encodedecode_windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "platform/system/WindowOnScreen.h"

namespace encodedecode {

namespace {

// The window kinds with a remembered frame, matched in this order by class.
struct Kind {
    const char* className;
    SettingsIds::WindowPositionIds ids;
};
constexpr Kind kKinds[] = {
    {"form1", SettingsIds::MainWindowPosition},
    {"AVEngine", SettingsIds::PlayerHostWindowPosition},
    {"SoundEffects", SettingsIds::SoundEffectsWindowPosition},
    {"cat1", SettingsIds::CategoryEditorWindowPosition},
    {"PlayHistory", SettingsIds::PlayHistoryWindowPosition},
    {"log1", SettingsIds::LogWindowPosition},
};

bool isMainWindow(const QWidget& window) { return window.inherits("form1"); }

// The window's class or one it derives from has the name, namespaces aside.
bool isOfKind(const QWidget& window, const char* className) {
    // Walks from the window's own class up through its bases, so a subclass is found too.
    // Requiring "::" before the bare name lets a namespaced log1 match, while a class called
    // mylog1 does not.
    for (const QMetaObject* m = window.metaObject(); m; m = m->superClass()) {
        const QString name = QString::fromLatin1(m->className());
        const QString bare = QString::fromLatin1(className);
        if (name == bare || name.endsWith(QStringLiteral("::") + bare)) return true;
    }
    return false;
}

// The leading whole number of a stored text, truncated toward zero; 0 when there is none.
int leadingNumber(const QString& text) {
    // "12.7" gives 12, "-3px" gives -3 and "abc" or an empty text gives 0. A number beyond int is
    // held at the int limits, but one too long even for 64 bits fails to parse and gives 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    bool ok = false;
    const qlonglong value = t.left(end).toLongLong(&ok);
    if (!ok) return 0;
    return static_cast<int>(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

// Top and bottom margins count together as one height, which frameOf puts wholly above the
// content. With margins of 30 and 4, content at top 134 and 300 high becomes a frame at top 100
// and 334 high, and setFrame turns that back into exactly 134 and 300.
int titleBarHeight(const QWidget& window) {
    const QMargins frame = frameMarginsOf(window);
    return frame.top() + frame.bottom();
}

QRect frameOf(const QWidget& window) {
    const QRect content = window.geometry();
    const int t = titleBarHeight(window);
    return {content.left(), content.top() - t, content.width(), content.height() + t};
}

// Sets the outer frame through its content rectangle (the frame less the title bar), the
// same rectangle the frame was made from and is saved as. The window system places a content
// rectangle exactly; a frame position is only a request that a window manager may read as
// the content's corner before it knows the decoration (so a window would come back one title
// bar lower at every start).
void setFrame(QWidget& window, const QRectF& frame) {
    const int t = titleBarHeight(window);
    const QRect whole = frame.toRect();
    // A frame lower than the title bar gives a content height of 0 rather than a negative one.
    window.setGeometry(whole.left(), whole.top() + t, whole.width(),
                       std::max(0, whole.height() - t));
}

// Throws for an index outside the screen list, so MoveWindowHeroSize and MoveWindowCenter need a
// valid index from their callers.
QScreen* screenAt(int index) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        throw std::out_of_range("no screen " + std::to_string(index));
    return screens[index];
}

QWidget* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (isMainWindow(*widget)) return widget;
    return nullptr;
}

}  // namespace

namespace {

// The margins are kept as a dynamic property on the widget itself, so they last through hiding and
// go away with the window.
const char* const kFrameMargins = "kelvaraFrameMargins";

// Flags and state are read at the time of the call: a window in full screen is untitled until it
// leaves it, and frameMarginsOf gives zero margins meanwhile.
bool titled(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    return window.isWindow() && !flags.testFlag(Qt::FramelessWindowHint) &&
           !flags.testFlag(Qt::X11BypassWindowManagerHint) &&
           !(window.windowState() & Qt::WindowFullScreen) && window.windowType() != Qt::Popup &&
           window.windowType() != Qt::ToolTip && window.windowType() != Qt::SplashScreen;
}

// The frame the window manager has drawn round the window, when it has told it.
std::optional<QMargins> toldFrame(const QWidget& window) {
    // Before the window manager has reported a frame, both rectangles are equal, so equality is
    // taken as "not known yet". The right and bottom edges follow the same QRect convention in
    // both, so their differences are exact widths.
    const QRect frame = window.frameGeometry(), content = window.geometry();
    if (!window.isVisible() || frame == content) return std::nullopt;
    return QMargins(content.left() - frame.left(), content.top() - frame.top(),
                    frame.right() - content.right(), frame.bottom() - content.bottom());
}

}  // namespace

QMargins frameMarginsOf(const QWidget& window) {
    return titled(window) ? titledFrameMarginsOf(window) : QMargins();
}

QMargins titledFrameMarginsOf(const QWidget& window) {
    if (const std::optional<QMargins> own = toldFrame(window)) {
        // Remembering the margins changes no visible part of the window, hence the cast. Without
        // it a hidden or full-screen window would lose its own margins and take those of another.
        const_cast<QWidget&>(window).setProperty(kFrameMargins, QVariant::fromValue(*own));
        return *own;
    }
    const QVariant kept = window.property(kFrameMargins);
    if (kept.isValid()) return kept.value<QMargins>();
    // The main window first: it is the first the program shows.
    QList<QWidget*> others = QApplication::topLevelWidgets();
    // The stable partition moves the main window to the front and leaves the others in their
    // order.
    std::stable_partition(others.begin(), others.end(),
                          [](const QWidget* w) { return isMainWindow(*w); });
    for (const QWidget* other : others)
        if (other != &window && titled(*other))
            if (const std::optional<QMargins> theirs = toldFrame(*other)) return *theirs;
    return {};
}

namespace {

// How long the window system's answers to a change of state may take, and how often a window
// still being answered is asked again.
constexpr int kAnsweredAfterMs = 3250;
// Counts the first asking too: at 3250 ms apart, the last comes about 9.75 s after the change.
constexpr int kAskings = 3;

// True once the window needs no more asking: the X server and the toolkit agree on its place,
// or the place it held has been asked again.
bool askAgainForADroppedPlace(QWidget& window) {
    if (!window.isVisible() ||
        (window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
        return true;
    const QWindow* native = window.windowHandle();
    const std::optional<QRect> real = native ? platform::contentOnScreen(*native) : std::nullopt;
    const QRect held = window.geometry();
    if (!real || *real == held) return true;
    // Differing sizes mean that a resize is still on its way, so false asks for another try
    // instead of fixing a place that may yet change.
    if (real->size() != held.size()) return false;
    // The toolkit already holds the wanted rectangle, so setting it alone would be no change.
    // Giving it the true place first makes the second call a real move.
    window.setGeometry(*real);
    window.setGeometry(held);
    return true;
}

void askLater(QPointer<QWidget> window, int left) {
    // The window is also the timer's context object, so a window destroyed in the meantime is
    // never touched.
    QTimer::singleShot(kAnsweredAfterMs, window, [window, left] {
        if (window && !askAgainForADroppedPlace(*window) && left > 1) askLater(window, left - 1);
    });
}

}  // namespace

void askAgainForADroppedPlaceLater(QWidget& window) { askLater(&window, kAskings); }

void keepWholeOnScreen(QWidget& window) {
    if (window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) return;
    QList<QRect> available;
    for (const QScreen* screen : QGuiApplication::screens())
        available << screen->availableGeometry();
    const QRect content = window.geometry();
    // The true margins on all four sides are used here, not the single title bar height of
    // frameOf, because the side borders must be on the screen as well.
    const QRect whole = placement::wholeOnScreen(content, frameMarginsOf(window), available);
    if (whole != content) window.setGeometry(whole);
}

namespace placement {

QRect wholeOnScreen(const QRect& content, const QMargins& frame, const QList<QRect>& available) {
    const QRect outer = content.marginsAdded(frame);
    const QRect* area = nullptr;
    int most = 0;
    for (const QRect& a : available) {
        const QRect shared = a.intersected(outer);
        const int size = shared.isEmpty() ? 0 : shared.width() * shared.height();
        // The strict comparison lets the earlier screen win a tie, and a screen that shares
        // nothing with the window is never chosen.
        if (size > most) {
            most = size;
            area = &a;
        }
    }
    if (!area || area->contains(outer)) return content;
    QPoint at = outer.topLeft();
    // right() is the last pixel inside, hence the + 1. On an area from 0 to 1919, a frame 800 wide
    // at 1500 moves to 1920 - 800 = 1120. One 2000 wide gives -80, which the outer max raises to
    // 0, so the left edge stays in view.
    at.setX(std::max(area->left(), std::min(at.x(), area->right() + 1 - outer.width())));
    at.setY(std::max(area->top(), std::min(at.y(), area->bottom() + 1 - outer.height())));
    return content.translated(at - outer.topLeft());
}

// The first difference found decides, so a panel on the left hides one at the bottom. A panel only
// at the top changes none of the three tested values and counts as "hidden".
QString dockPosition(const Screen& s) {
    if (s.available.left() > s.geometry.left()) return QStringLiteral("left");
    if (s.available.bottom() < s.geometry.bottom()) return QStringLiteral("bottom");
    if (s.available.width() < s.geometry.width()) return QStringLiteral("right");
    return QStringLiteral("hidden");
}

QSize allowance(const QRect& available, const QString& dock) {
    const double h = available.height();
    const double w = available.width();
    // Up to a height of 847, k is 1; above that it falls towards 0.5, so large screens are filled
    // less. For 3000 x 1694 with the dock at the bottom, k is (0.5 + 1) / 2 = 0.75, which allows
    // 1694 * 0.735 = 1245 high and 3000 * 0.7125 = 2137 wide.
    const double k = (std::min(847.0 / h, 1.0) + 1.0) / 2.0;
    int maxHeight = static_cast<int>(h * (0.98 * k));
    int maxWidth = 0;
    if (dock == QLatin1String("left") || dock == QLatin1String("right")) {
        maxWidth = static_cast<int>(w * (0.98 * k));
    } else {
        maxWidth = static_cast<int>(w * (0.95 * k));
        if (dock == QLatin1String("hidden")) maxHeight = static_cast<int>(h * (0.95 * k));
    }
    return {maxWidth, maxHeight};
}

QRect heroFrame(const QRect& available, const QString& dock) {
    const QSize size = allowance(available, dock);
    const int left =
        static_cast<int>(available.left() + (available.width() / 2.0 - size.width() / 2.0));
    return {left, available.top(), size.width(), size.height()};
}

QRectF centredFrame(const QRect& available, const QString& dock, QSize frameSize, bool placeHigh) {
    // Dividing by this number is multiplying by 0.191. A frame 500 high on an area 1000 high
    // starts 95.5 below the area's top when placed high, and 250 below it otherwise; setFrame
    // rounds the fraction later.
    const double g = placeHigh ? 5.2356020942408374 : 2.0;
    const QSize most = allowance(available, dock);
    const double w = std::min(frameSize.width(), most.width());
    const double h = std::min(frameSize.height(), most.height());
    const double top = available.height() / g - h / g + available.top();
    const double left = available.left() + (available.width() / 2.0 - w / 2.0);
    return {left, top, w, h};
}

namespace {

// At least 100 pixels must reach into the area from the side or bottom, and the top edge may not
// lie above it, since the title bar is needed to drag the window. On a 1920 x 1080 area at the
// origin, a frame 400 wide may have its left from -300 to 1820 and its top from 0 to 980.
bool visibleOn(const QRect& frame, const QRect& area) {
    return frame.left() + frame.width() - 100 >= area.left() && frame.top() >= area.top() &&
           frame.left() <= area.left() + area.width() - 100 &&
           frame.top() <= area.top() + area.height() - 100;
}

}  // namespace

std::optional<QRectF> restoredFrame(const RestoreInput& in) {
    if (in.available.isEmpty()) return std::nullopt;
    const int t = in.titleBar;
    const QRect& saved = in.savedContent;
    // A width and height of 0 stand for nothing saved; the saved position alone does not count.
    const bool hasSaved = saved.width() + saved.height() != 0;
    if (in.isMainWindow && !hasSaved) return QRectF(heroFrame(in.available[0], in.dock));

    QRect frame = in.useCurrentFrame || !hasSaved
                      ? in.currentFrame
                      : QRect(saved.left(), saved.top() - t, saved.width(), saved.height() + t);

    int offScreens = 0;
    int lastVisible = 0;
    // A frame reachable on several screens is fitted to the last of them in the list.
    for (int i = 0; i < in.available.size(); ++i) {
        if (visibleOn(frame, in.available[i]))
            lastVisible = i;
        else
            ++offScreens;
    }
    if (offScreens == in.available.size())
        return centredFrame(in.available[0], in.dock, frame.size(), !in.isMainWindow);

    const QRect& area = in.available[lastVisible];
    // Being too large in one direction is enough to give a resizable window the whole area: 2000 x
    // 500 on 1920 x 1080 becomes 1920 x 1080. A window of fixed size is only moved to the corner.
    if (frame.height() > area.height() || frame.width() > area.width()) {
        frame.moveTopLeft(area.topLeft());
        if (in.resizable) frame.setSize(area.size());
    }
    if (frame.left() == 0 && frame.top() == 0 && !(frame.width() > 0 && frame.height() > 0))
        return std::nullopt;

    // Limits: raised to the minimum, then lowered to the maximum (the maximum wins).
    int width = std::max(frame.width(), in.minimum.width());
    width = std::min(width, in.maximum.width());
    int height = std::max(frame.height(), in.minimum.height() + t);
    // The limits are for the content, so the title bar is added before they are compared with a
    // frame height.
    height = std::min(height, in.maximum.height() + t);
    const QRect result(frame.left(), frame.top(), width, height);
    // Nothing to change is told apart from a new frame, because the caller then still sets a
    // hidden window's frame again.
    if (result == in.currentFrame) return std::nullopt;
    return QRectF(result);
}

}  // namespace placement

void windowPositionPrefs(const QWidget& window, QList<std::int64_t>& ids) {
    for (const Kind& kind : kKinds) {
        if (!isOfKind(window, kind.className)) continue;
        ids = {kind.ids.left, kind.ids.top, kind.ids.width, kind.ids.height};
        return;
    }
}

void windowPositionPrefs(const QWidget& window) {
    QList<std::int64_t> ids;
    windowPositionPrefs(window, ids);
    // An empty list means a window of no kind, so its place is never written.
    if (ids.size() != 4) return;
    const QRect content = window.geometry();
    const int values[] = {content.left(), content.top(), content.width(), content.height()};
    for (int i = 0; i < 4; ++i) resWrite(QString::number(values[i]), ids[i], {}, true);
}

QRect windowPositionPrefsRect(const QWidget& window) {
    QList<std::int64_t> ids;
    windowPositionPrefs(window, ids);
    if (ids.size() != 4) return {0, 0, 0, 0};
    return {leadingNumber(resRead(ids[0])), leadingNumber(resRead(ids[1])),
            leadingNumber(resRead(ids[2])), leadingNumber(resRead(ids[3]))};
}

QString getDockPosition() {
    const QWidget* main = mainWindow();
    const QScreen* screen = main ? main->screen() : nullptr;
    if (!screen) return QStringLiteral("bottom");
    return placement::dockPosition({screen->geometry(), screen->availableGeometry()});
}

void MoveWindowHeroSize(QWidget& window, int screenIndex) {
    setFrame(window,
             placement::heroFrame(screenAt(screenIndex)->availableGeometry(), getDockPosition()));
}

void MoveWindowCenter(QWidget& window, int screenIndex, bool placeHigh) {
    setFrame(window, placement::centredFrame(screenAt(screenIndex)->availableGeometry(),
                                             getDockPosition(), frameOf(window).size(), placeHigh));
}

void MoveWindowWithAutoResetIfOffscreen(QWidget& window, bool useCurrentFrame) {
    placement::RestoreInput in;
    for (const QScreen* screen : QGuiApplication::screens())
        in.available << screen->availableGeometry();
    in.dock = getDockPosition();
    in.currentFrame = frameOf(window);
    in.savedContent = windowPositionPrefsRect(window);
    in.titleBar = titleBarHeight(window);
    in.minimum = window.minimumSize();
    in.maximum = window.maximumSize();
    // Equal minimum and maximum sizes are what setFixedSize leaves behind.
    in.resizable = window.minimumSize() != window.maximumSize();
    in.isMainWindow = isMainWindow(window);
    in.useCurrentFrame = useCurrentFrame;
    if (const std::optional<QRectF> frame = placement::restoredFrame(in)) {
        setFrame(window, *frame);
    } else if (!window.isVisible() && !in.currentFrame.isEmpty()) {
        // A hidden window keeps its frame, set again: a change of its flags may have left its
        // place to be read as the frame's corner, which would open it a title bar lower.
        setFrame(window, in.currentFrame);
    }
}

void placeAtFirstShow(QWidget& window) {
    static const char* const kPlaced = "kelvaraPlacedOnce";
    if (window.property(kPlaced).toBool()) return;
    // Marked before anything is placed, so one showing uses up the only chance, even if no screen
    // is attached.
    window.setProperty(kPlaced, true);
    const QRect saved = windowPositionPrefsRect(window);
    if (saved.width() + saved.height() != 0) {
        MoveWindowWithAutoResetIfOffscreen(window, false);
        return;
    }
    const QWidget* main = mainWindow();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // indexOf gives -1 for a screen not in the list, which the max below turns into the first
    // screen. The empty check must come before MoveWindowCenter, since screenAt would throw.
    const qsizetype index = main ? screens.indexOf(main->screen()) : 0;
    if (screens.isEmpty()) return;
    MoveWindowCenter(window, static_cast<int>(std::max<qsizetype>(index, 0)), true);
}

QRect boundsMod(const QWidget& window, int left, int top, int width, int height, bool absolute) {
    const QRect now = window.geometry();
    // 0 stands for "keep", so an absolute coordinate of 0 cannot be asked for. As offsets, (10, 0,
    // -20, 0) turn (100, 50, 400, 300) into (110, 50, 380, 300).
    if (absolute)
        return {left ? left : now.left(), top ? top : now.top(), width ? width : now.width(),
                height ? height : now.height()};
    return {now.left() + left, now.top() + top, now.width() + width, now.height() + height};
}

}  // namespace encodedecode
