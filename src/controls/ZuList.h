#pragma once
// The owner-drawn track list of every playlist pane (the playlist, the library lists, the
// previews). It paints only the rows in view from its row model (ZuListModel), keeps its
// floating scroll bar in step, and passes what it does not handle itself to its owner as
// signals: changes, counts, double clicks, drops and drag exits. It never inserts dropped
// items and never acts on its track menu itself. Main thread only; all text it draws is
// plain text.
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuListModel.h"

class QDrag;
class QFontMetrics;
class QFontMetricsF;
class QMimeData;

// What was dropped on a list, read once for the owner: the accepted raw type, the record
// number it carried when that is a library record (0 otherwise, also for a number out of
// range), the local files of a file-manager drop, and where it landed.
struct ZuListDropItem {
    QString rawType;
    ZuListModel::Index record = 0;
    QStringList files;
    const QMimeData* data = nullptr;
    Qt::DropAction action = Qt::IgnoreAction;
    int y = 0;
    // The position a row dropped here goes to (1 = first pending row), from y and the
    // rows painted last; slot 1 of a playlist stays the pinned next row.
    int position = 0;
};

// A key as a list takes it: the Qt key, its text and the modifiers recorded with it.
struct ZuListKey {
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
};

// Where a hover tip stands: its box (the text and artwork area), how far its frame reaches
// past the box above (`above`) and below (`beyond`) so the rounded corners stay outside the
// list, the artwork's side, the text's inset and wrap width.
struct ZuListTipPanel {
    QRect box;
    int above = 0, beyond = 0;
    bool art = false;
    int side = 0, inset = 0, wrap = 0;
};

class ZuList : public QWidget, public ZuListModel, public ZuFloatingScrollBar::Owner {
    Q_OBJECT

  public:
    explicit ZuList(QWidget* parent = nullptr);
    ~ZuList() override;

    ZuFloatingScrollBar* FloatScroll = nullptr;
    // Raw drag types (see ZuListDrag) the owner accepts in drops.
    QStringList acceptedDragTypes;
    // Whether a drag carries one of them: the list takes no other.
    bool takesDrag(const QMimeData* data) const;

    // Bookkeeping and, with a painter, the whole frame: rows of the current mode, overlays.
    using ZuListModel::Draw;
    void Draw(QPainter* graphics);
    // The overlays: in-playlist marks, the hover tip, the drop insert line.
    void drawbutt(QPainter* graphics);
    // The row painters of modes 0, 1 and 2. Each sets the geometry of this paint first.
    void drawMinimum(QPainter& g);
    virtual void drawNormal(QPainter& g);
    virtual void drawExpanded(QPainter& g);
    // The hover tip: with slot >= 1 prepares it, with slot < 1 draws the prepared tip.
    void DrawTips(QPainter* g, int x, int slot, Index record);
    // The artwork the tip timer took for the hovered record; the prepared tip takes it at
    // its next draw.
    QImage myDrawTipsArtwork;
    // The artwork the prepared tip draws.
    const QImage& tipArtwork() const { return tipArt_; }
    // The hovered record the tip timer loads the artwork of (set at each pointer move).
    void setTipTimerRecord(Index record) { tipTimerRecord_ = record; }
    // The side of the tip's artwork: 0.24 of the list's height, at most 120.
    int tipArtSide() const;
    // Whether the list is wide enough for the tip's artwork.
    bool tipArtRoom() const;
    // The placement of the prepared tip in text of these metrics.
    ZuListTipPanel tipPanel(const QFontMetrics& metrics) const;
    // How long a shown tip stays while the pointer rests.
    static constexpr int kTipShownMs = 12000;
    // How often the timer looks for a thumbnail, and how many ticks it waits for one.
    static constexpr int kTipArtPollMs = 100;
    static constexpr int kTipArtWaitTicks = 180;
    // The time caption of the pane (total, or the start time of a position).
    void TotalTimeDisplay(int position, bool force) override;
    // Text colour of a track row.
    Color getTrackColor(Index record);
    // A highlight colour derived from the even stripe colour.
    Color selectedHilightColor() const;
    // The sort-key detail the normal layout shows at the right of line 1.
    QString normalSortKey(Index record, const QString& order);

    // The detail the minimum layout shows for a record under a sort key.
    QString minimumDetail(Index record, const QString& sortKey);
    // The track menu as it pops up over this list (items named as the main window's
    // handlers); the chosen item runs that handler.
    void fillTrackMenu(QMenu& menu);
    // Whether a drag from a press at (mouseDownX, mouseDownY) starts at (x, y).
    bool dragStartsAt(int x, int y);
    // The insert point marked for a drag at y (0 = none); feedback only.
    int insertPointAt(int y, const QMimeData& data);
    // The position a drop at y inserts at.
    int dropPositionAt(int y) const;
    bool doingDragNow() const { return doingDrag; }

    // The list's keys (see ZuList_keys.cpp); true when the key was used. Keys the list does
    // not use itself go to onKeyDown, the owner's handler, whose answer it returns.
    bool KeyDown(const ZuListKey& key);
    std::function<bool(const ZuListKey&)> onKeyDown;

    // Mouse and drag handling at list coordinates (the Qt events come here). `clickTicks` is
    // when the press was made (clickticks::of its event), which decides a double click.
    bool MouseDown(int x, int y, bool contextual, double clickTicks);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y);
    void MouseExit();
    bool MouseWheel(double deltaY);
    bool DragOver(int y, const QMimeData& data);
    void DragExitList();
    void DropObjectOn(const QMimeData& data, Qt::DropAction action, int y);

    QTimer FinalDrawTimer;
    QTimer myDragTimer;
    int dragDirection = 0;  // 0 up, any other value down
    QTimer myDrawTipsTimer;

    // ZuFloatingScrollBar::Owner
    void scrollBarMoved(int value, bool now) override;
    bool scrollBarMayShow() const override;

  signals:
    void Change();
    void CountChanged(int count);
    void TimeChange(const QString& text);
    void GotFocus();
    void LostFocus();
    void myDoubleClick();
    void DragExit();
    void DropObject(const ZuListDropItem& item);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // ZuListModel hooks
    Qt::KeyboardModifiers modifiers() const override;
    // The keys held now (tests hold them without a keyboard).
    virtual Qt::KeyboardModifiers heldModifiers() const;
    void raiseChange() override { emit Change(); }
    void raiseCountChanged(int count) override { emit CountChanged(count); }
    void requestRepaint() override { update(); }
    void showScrollBar() override;
    void pushScrollRange(int maximum, int pageStep, int value) override;
    void stopTipTimer() override { myDrawTipsTimer.stop(); }

    // Pops up the track menu (tests look at it instead).
    virtual void popUpTrackMenu(QMenu& menu);
    // Runs a row drag until it ends.
    virtual void runDrag(QDrag& drag);
    // The tip timer's step: hides the shown tip, or loads the hovered record's artwork
    // (waiting for a thumbnail) and then shows the prepared tip.
    void tipsTimerAction();
    // The edge scroll's step during a drag: one row towards the edge, with the time caption.
    void dragScrollTimerAction();
    // Starts the drag of the cursor row, whose slot begins at `top`.
    void startRowDrag(int top);

  private:
    friend class ZuListPainting;
    double drawProtectedSign(QPainter& g, int slot, Index row, std::int64_t needs,
                             const QColor& text);
    void drawSpecialRow(QPainter& g, Index row, Index record, int y, double width,
                        const QFontMetricsF& metrics);
    void setGeometryFor(QPainter& g, int lineSpaceOf, int rowsPerLine, int space, bool minimum);
    // The bands of the slots and their selection fills; `section`, when given, follows the
    // step under way for the painting's error report (1 band, 2 fill, 3 next slot).
    void paintBands(QPainter& g, int* section = nullptr);
    void drawFade(QPainter& g);
    void finalDrawTimerAction();
    // Sets the edge scroll of a drag going (0 up, 1 down) at one row every `period` ms.
    void armDragScroll(int direction, int period);
    void scrollByKey(int rows);
    // Arrows move the cursor (true: the key is used up); pages, Home and End scroll and go
    // on to the owner.
    bool cursorKey(int key, bool shift);
    void pageDown();
    QImage dragImage(int top);

    static inline bool doingDrag = false;  // one drag at a time for all lists
    static inline std::int64_t refreshTime = 0;
    static inline int lastRowTimeDisplayed = 0;

    bool menuPress_ = false;            // a right click is choosing the row of the track menu
    const QEvent* keyEvent_ = nullptr;  // the key being handled
    int mouseDownX_ = 0;
    int mouseDownY_ = 0;
    void showTip();
    // The stored tip is one for the whole program, shared by every list; each list's tip timer
    // keeps its own state.
    static inline QString tipText_;
    static inline Index tipRecord_ = 0;
    static inline Index tipArtRecord_ = 0;  // the record tipArt_ belongs to; -1: take it afresh
    static inline QImage tipArt_;
    static inline int tipSlot_ = 0;
    static inline int tipX_ = 0;
    Index tipTimerRecord_ = 0;
    QString tipFile_;            // the media file whose artwork the timer loads
    std::int64_t tipTicks_ = 0;  // when the load began
    int tipProgress_ = 0;        // 1 while the timer waits for a thumbnail
    int dragScrollPeriod_ = 1;
};
