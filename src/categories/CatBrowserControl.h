#pragma once
// The category browser panel beside the library list: a header bar with a close box, the
// list of "All Categories", "Uncategorized" and every category with a tick each (the themed
// list box with its floating scroll bar), the match strip (Any or All, shown while two or
// more categories are ticked) and a footer bar with the Audio and Video toggles. Ticking
// chooses what the library pane lists; the panel stores the choice where the main window
// reads it and asks for the refill. Made once by the main window; main thread.
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "categories/CatBrowserTicks.h"

class QFrame;
class QMimeData;
class QPainter;
class QTimer;
class QRadioButton;
class ZuBevelHeader;
class ZuListBox;
class ZuPushButton;

class CatBrowserControl final : public QWidget {
    Q_OBJECT

  public:
    explicit CatBrowserControl(QWidget* parent);

    // Rebuilds the rows from the library, restores the ticks (the pane's one category by its
    // name now, else catpopsel), sets the match strip and the scroll position.
    void buildCatList();
    // Hands the ticks to the main window and has it refill its library pane.
    void catList_update();
    // Asks the main window to leave the category view; the ticks stay.
    void HideMe();

    // A click on `row` at x (the cell's own x), with the keys held.
    void clickRow(int row, int x, bool command, bool control);
    // A ticked category renamed: its tick, and the choice handed to the library pane, take
    // the new name.
    void renameTicked(const QString& oldName, const QString& newName);

    QString catpopsel;
    ZuListBox* catList() const { return list_; }
    QWidget* multigroup() const { return multigroup_; }
    QRadioButton* multiOr() const { return multiOr_; }
    QRadioButton* multiAnd() const { return multiAnd_; }
    ZuPushButton* includeAudio() const { return audio_; }
    ZuPushButton* includeVideo() const { return video_; }
    ZuBevelHeader* header() const { return header_; }
    ZuBevelHeader* footer() const { return footer_; }
    catbrowser::Ticks ticks() const;

    // Drops of tracks on a category row. The row under the pointer becomes the target
    // (never "All Categories"); the held keys choose the drop's action and so its cursor;
    // near the top or bottom edge the list scrolls, faster nearer the edge.
    Qt::DropAction catList_DragOver(QPoint at, Qt::KeyboardModifiers keys);
    void catList_DragExit();
    // Gives the dropped tracks, and the selected rows of the selection's track list, the
    // target row's category as the keys held say, after the administration gate.
    void catList_DropObject(const QMimeData& data, Qt::KeyboardModifiers keys);
    // One step of the blink that confirms a drop.
    void PerformAction();
    int overRow() const { return overRow_; }
    QString dropOnCategory() const { return dropOnCategory_; }
    bool flashing() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    void connectControls();
    QStringList rowTexts() const;
    // The names a rebuild ticks: the library pane's one category as it is named now, else
    // catpopsel.
    QString shownChoice() const;
    // The library pane's choice for the ticks, one category as its entry in the library.
    int chosenEntry(const catbrowser::Ticks& ticks) const;
    void showTicks(const catbrowser::Ticks& ticks);
    // The match strip shown (with `resize`, the list made room for it) while two or more
    // rows are ticked.
    void settleMatchStrip(bool resize);
    void placeControls();
    void placeList();
    bool listKey(const QString& key);
    void mediaToggled(ZuPushButton* changed, ZuPushButton* other);
    void paintRowBackground(QPainter& g, int row, const QRect& cell);
    void paintRowText(QPainter& g, int row);
    void installDropTarget();
    bool dragEvent(QEvent* event);
    void setOverRow(int row);
    void autoScroll(int y);
    // The records of the drop; false when a dropped location gave no track (after the alert).
    bool gatherRecords(const QMimeData& data, std::vector<std::int64_t>& records);
    void startBlink();

    QFrame* back_;
    ZuListBox* list_;
    ZuBevelHeader* header_;
    ZuBevelHeader* footer_;
    ZuPushButton* video_;
    ZuPushButton* audio_;
    QWidget* multigroup_;
    QRadioButton* multiAnd_;
    QRadioButton* multiOr_;
    bool stripRoom_ = false;          // the list stops above the match strip
    Qt::KeyboardModifiers heldKeys_;  // with the list's last click or key
    QString jumpmatch_;
    std::int64_t jumpmatchClear_ = 0;
    int overRow_ = -1;
    QString dropOnCategory_;
    int flashRow_ = 0;
    QTimer* flashTimer_ = nullptr;
};
