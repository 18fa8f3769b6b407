#include "controls/NoticeFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"

namespace noticefit {

namespace {

// What the window manager adds to a window's height (its title bar and borders): as the
// window has it once shown, else room for the usual ones.
constexpr int kFrameAllowance = 40;
// A text put into a scroll area keeps at least this many lines in sight.
constexpr int kLeastLines = 3;

int frameHeight(const QWidget& window) {
    const int measured = window.frameGeometry().height() - window.height();
    return window.isVisible() && measured > 0 ? measured : kFrameAllowance;
}

QRect availableOf(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The tallest the window may stand: the screen's available height less its frame.
int tallest(const QWidget& window) { return availableOf(window).height() - frameHeight(window); }

int neededHeight(const QLabel& text, int width) {
    const int forWidth = text.heightForWidth(width);
    return forWidth > 0 ? forWidth : text.sizeHint().height();
}

// The label moved into a scroll area `height` high where it stood (in its layout, or at its
// place), wrapping at the area's width less its scroll bar's, which shows.
QScrollArea* scrolled(QLabel& text, int height) {
    QWidget* parent = text.parentWidget();
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("noticeTextArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWidgetResizable(true);
    // The window's own background shows behind the text.
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    const QRect place = text.geometry();
    QLayout* layout = parent ? parent->layout() : nullptr;
    if (layout) layout->replaceWidget(&text, area, Qt::FindDirectChildrenOnly);
    QSizePolicy policy = text.sizePolicy();
    policy.setHeightForWidth(true);
    text.setSizePolicy(policy);
    area->setWidget(&text);
    if (layout) {
        area->setFixedHeight(height);
    } else {
        area->setGeometry(place.x(), place.y(), place.width(), height);
    }
    area->show();
    return area;
}

// A window moved up, where it now reaches past the screen's lower edge.
void keepOnScreen(QWidget& window) {
    if (!window.isWindow() || !window.isVisible()) return;
    const QRect available = availableOf(window);
    const QRect frame = window.frameGeometry();
    if (frame.bottom() <= available.bottom() && frame.top() >= available.top()) return;
    const int top = std::max(available.top(), available.bottom() - frame.height() + 1);
    window.move(window.x(), top + (window.y() - frame.y()));
}

// A window whose controls stand at places of their own: it grows by `by` at the text's height,
// and each control below the text's top edge moves down as far.
void growAtTheText(QWidget& window, QLabel& text, int by) {
    if (by == 0) return;
    for (QObject* child : window.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control == &text || control->isWindow()) continue;
        if (control->y() > text.y()) control->move(control->x(), control->y() + by);
    }
    text.resize(text.width(), text.height() + by);
    window.setFixedSize(window.width(), window.height() + by);
}

}  // namespace

int shownSeconds(const QString& text, int ownSeconds, double pace) {
    const double letters = double(text.simplified().size());
    const int reading = pace > 0 ? int(std::ceil(letters / pace)) : 0;
    return std::max(ownSeconds, std::min(reading, kLongestReadingSeconds));
}

QScrollArea* fitText(QWidget& window, QLabel& text) {
    return catchAll(
        "noticefit.fitText",
        [&]() -> QScrollArea* {
            const bool placed = text.parentWidget() == &window && window.layout() == nullptr;
            // What the text lacks to show whole, and how much taller the window may grow.
            const int lacks = std::max(0, neededHeight(text, text.width()) - text.height());
            const int room = tallest(window) - window.height();
            if (placed && lacks <= room) {
                growAtTheText(window, text, lacks);
                return nullptr;
            }
            if (placed) {
                const int shown = text.height() + std::max(room, 0);
                growAtTheText(window, text, std::max(room, 0));
                return scrolled(text, std::max(shown, kLeastLines * text.fontMetrics().height()));
            }
            // Laid out by the window: its text already has the height it needs; the window
            // sheds what it stands taller than the screen allows.
            if (room >= 0) return nullptr;
            const int shown =
                std::max(text.height() + room, kLeastLines * text.fontMetrics().height());
            QScrollArea* area = scrolled(text, shown);
            window.setFixedSize(window.width(), std::max(window.height() + room, shown));
            keepOnScreen(window);
            return area;
        },
        static_cast<QScrollArea*>(nullptr));
}

void fitWhenShown(QMessageBox& box) {
    // The box takes its size from its texts as it shows: the fit comes right after.
    class FitOnShow final : public QObject {
      public:
        explicit FitOnShow(QMessageBox& box) : QObject(&box), box_(&box), boxObject_(&box) {
            box.installEventFilter(this);
        }
        // The box is told by its address: the filter also sees the events of the box's
        // destruction, when it is a message box no more and its guard must not be read.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && !fitted_ && watched == boxObject_) {
                fitted_ = true;
                QTimer::singleShot(0, this, [this] {
                    catchAll("noticefit.fitWhenShown", [&] {
                        if (box_) fit(*box_);
                    });
                });
            }
            return false;
        }

      private:
        static void fit(QMessageBox& box) {
            QLabel* taller = nullptr;
            for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
                auto* label = box.findChild<QLabel*>(QLatin1String(name));
                if (label && label->isVisible() && (!taller || label->height() > taller->height()))
                    taller = label;
            }
            if (taller) fitText(box, *taller);
            box.setProperty(kFitted, true);
        }
        QPointer<QMessageBox> box_;
        const QObject* const boxObject_;
        bool fitted_ = false;
    };
    new FitOnShow(box);
}

}  // namespace noticefit
