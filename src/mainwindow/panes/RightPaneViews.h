#pragma once
// The right pane's one view switch: the playlist, or the ambient video playlist sliding in
// over it from its right edge (and shrinking back into that edge when it goes). The view is
// recorded in the window's currentViewRight, which the layout and the menus read; it is not
// stored, so every run starts with the playlist. Shares the left pane's time stamp: a switch
// of either pane within 60 ticks of the last one is ignored. Main thread.
#include <QObject>
#include <QRect>
#include <QString>

class form1;

class RightPaneViews final : public QObject {
    Q_OBJECT

  public:
    static RightPaneViews& of(form1& window);

    // "playlist" or "ambient" (case ignored); "ambient" while it shows means "playlist"; an
    // empty view is the one shown before the last switch. Failures are reported under
    // "form1.swapRightDisplay"; currentViewRight then keeps its old value.
    void swapRightDisplay(const QString& view);
    // The Ambient button and Video > Show Ambient Video Playlist (false), the ambient pane's
    // own close (true).
    void AmbientView(bool playlist);

    // The right pane's rectangle in window coordinates, from the window and its pane canvas.
    static QRect paneRect(int windowWidth, const QRect& canvas);
    QString previousView() const { return previousView_; }

    static constexpr std::int64_t kGuardTicks = 60;

  private:
    explicit RightPaneViews(form1& window);
    void swap(QString v);
    void place(QWidget* pane, const QRect& windowRect, bool animated);

    form1& w_;
    QString previousView_;
};
