#pragma once
// The thin scroll bar that floats over the right edge of a list: invisible until the list
// scrolls or the pointer comes near, then a capsule thumb (and on hover or press its
// channel) that fades out 0.7 s after the last activity. It holds no list data: the owner
// pushes its range in, and the bar writes the new first visible row back into the owner.
// A child widget raised over the owner (no top-level window, so it needs no placement on
// the screen). Once faded out it lets the pointer through to the list beneath, as a window
// that has faded to nothing takes no clicks. Main thread only.
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QPropertyAnimation;

// Thumb geometry in picture pixels (two per point) and in points, from the bar's size and
// range. Every division is guarded: an empty range or a full track gives no thumb.
struct ZuScrollThumb {
    int trackLength = 0;  // U: picture pixels between the capsule ends
    int pixelLength = 0;  // S: 0 when there is no thumb
    int pixelTop = 10;    // X
    int length = 0;       // points
    int position = 0;     // points from the top of the bar

    static ZuScrollThumb of(int width, int height, int minimum, int maximum, int pageStep,
                            int value);
};

// The value a thumb drag to `thumbTop` points gives, before clamping; a track without free
// travel keeps `current`.
int zuScrollDragValue(int thumbTop, int height, int length, int minimum, int maximum, int current);
// The next period of the page auto-repeat: 1, 500, 333, 250, 167, 84, then 32 ms.
int zuScrollRepeatPeriod(int period);

class ZuFloatingScrollBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

  public:
    // The list the bar scrolls.
    class Owner {
      public:
        virtual ~Owner() = default;
        // The first visible row becomes `value`; `now` repaints at once (wheel, page step),
        // otherwise later (drag step).
        virtual void scrollBarMoved(int value, bool now) = 0;
        // The owner may show the bar (visible, not starting up, large enough).
        virtual bool scrollBarMayShow() const { return true; }
    };

    explicit ZuFloatingScrollBar(QWidget* parent = nullptr);
    ~ZuFloatingScrollBar() override;

    Owner* myList = nullptr;

    int minimum() const { return myMin_; }
    int maximum() const { return myMax_; }
    int pageStep() const { return myPageStep_; }
    int value() const { return myValue_; }
    void setMinimum(int v);
    void setMaximum(int v);
    void setPageStep(int v);
    void setValue(int v);

    int position() const { return thumb_.position; }
    int length() const { return thumb_.length; }
    bool clickedBar = false;
    bool drawChannel = false;
    bool fadeIn = false;
    // Fade timer: its firing brings the bar in (fadeIn) or fades it out.
    QTimer fadeTimer;

    // Shows the bar and starts the 700 ms countdown to its fade; while the system is set to
    // show scroll bars always (read as the main window opens), a bar once shown never fades.
    void ShowMe();
    void HideMe();
    // The pointer, not pressed, at `x` over an owner `ownerWidth` wide: from 14 to 4 inside
    // the right edge it brings the bar in 35 ms later; elsewhere the bar fades, unless it is
    // being dragged.
    void PointerMoved(int x, int ownerWidth);
    // The pointer left the owner: the bar fades unless it is being dragged or the pointer is
    // over the bar itself.
    void PointerLeft();
    // Places the bar over the owner widget's right edge: 14 to 4 points inside it, from
    // `header` below its top to `allowance` above its bottom.
    void MoveUpdate(const QWidget& owner, int header = 0, int allowance = 0);
    void DrawBar(bool force);

    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);
    const QImage& picture() const { return theBar_; }
    // Faded out to nothing: the pointer reaches the list under the bar.
    bool faded() const { return opacity_ <= 0; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fadeTimerAction();
    void mouseDownTimerAction();
    void pushToOwner(bool now);
    bool transparent() const { return opacity_ <= 0 || !isVisible(); }

    int myMin_ = 0, myMax_ = 0, myPageStep_ = 0, myValue_ = 0;
    ZuScrollThumb thumb_;
    int mouseDownY_ = 0;
    int pressPoint_ = 0;
    QTimer mouseDownTimer_;
    QImage theBar_;
    qreal opacity_ = 0;
    QPointer<QPropertyAnimation> fade_;
};
