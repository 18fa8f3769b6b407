#pragma once
// The panes settled once a slide has ended (form1.resized_draw_animation): the panels that
// left a pane are hidden, the lists' floating bars follow what is in view, and the open
// playlists pane's section triangles are set from the settings the first time that view is
// settled in a run. Each pane is settled once per change of its view (or of the mixer
// state); the view is remembered before its work runs. Also the window's return from being
// minimised (Event_Restore), which shows the bars of the lists in view. Installed as the end of
// every animated move while the window lives.
#include <QObject>
#include <QString>

#include "controls/AnimationKit.h"

class form1;

class PaneSettle final : public QObject, public AnimationKit::MoveCompletion {
    Q_OBJECT

  public:
    static PaneSettle& attach(form1& window);
    static PaneSettle* of(const form1& window);
    ~PaneSettle() override;

    void resized_draw_animation() override;
    void Event_Restore();

    // The views last settled (empty before the first).
    const QString& lastView() const { return lastView_; }
    const QString& lastViewRight() const { return lastViewRight_; }
    bool playlistDisclosureSet() const { return initPlaylistDisclosure_; }

  private:
    explicit PaneSettle(form1& window);
    void settleLeft();
    void settleCategoryBrowser();
    void settleRight();

    form1& w_;
    QString lastView_, lastViewRight_;
    bool lastMixer_ = false;
    bool initPlaylistDisclosure_ = false;
};
