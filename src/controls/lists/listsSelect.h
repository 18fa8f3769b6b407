#pragma once
// The modal chooser of one saved playlist, events list, playlist schedule or play log. It
// remembers for the run which row of each kind was chosen last, and for playlists offers
// "Randomize Playlist when opened" and composes the event text of the choice. One window
// for the run, hidden between calls. Main thread.
#include <QMap>
#include <QString>
#include <functional>

#include "controls/lists/SavedListDialog.h"

class QCheckBox;
class QLabel;

namespace savedlists {

class listsSelect final : public SavedListDialog {
  public:
    static listsSelect& instance();

    // The chosen file, or empty when cancelled. `okCaption` empty keeps the last caption;
    // the window is titled by the kind.
    static QString dialog(QWidget* parent, const QString& kind, const QString& okCaption);

    // After a choice of a playlist: "Playlist: name" or "Randomized Playlist: name".
    QString myevent;

    QPushButton* buttonOK() const { return ok_; }
    QPushButton* buttonCancel() const { return cancel_; }
    QCheckBox* randomizeIt() const { return randomize_; }
    QLabel* heading() const { return heading_; }
    const QMap<QString, int>& lastListIndex() const { return lastListIndex_; }

    // For tests: runs on the window once it is shown by `dialog`.
    static void setWhenShownForTesting(std::function<void(listsSelect&)> step);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void kindShown(const QString& kind) override;

  private:
    listsSelect();
    QString run(QWidget* parent, const QString& kind, const QString& okCaption);
    void files_Change();
    bool files_KeyDown(QKeyEvent* event);
    void buttonCancel_Action();

    QPushButton* ok_;
    QPushButton* cancel_;
    QCheckBox* randomize_;
    QLabel* heading_;
    QMap<QString, int> lastListIndex_;
    bool OKPressed = false;
};

}  // namespace savedlists
