#pragma once
// The category browser panel beside the library list: a header with a close box, the list
// of "All Categories", "Uncategorized" and every category with a tick each, the match strip
// (Any or All, shown while two or more categories are ticked) and the Audio and Video
// toggles. Ticking chooses what the library pane lists; the panel stores the choice where
// the main window reads it and asks for the refill. Made once by the main window; main
// thread.
#include <QString>
#include <QWidget>

#include "categories/CatBrowserTicks.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class CatBrowserControl final : public QWidget {
    Q_OBJECT

  public:
    explicit CatBrowserControl(QWidget* parent);

    // Rebuilds the rows from the library, restores the ticks from catpopsel and sets the
    // match strip.
    void buildCatList();
    // Hands the ticks to the main window and has it refill its library pane.
    void catList_update();
    // Asks the main window to leave the category view; the ticks stay.
    void HideMe();

    // A click on `row` at x (the cell's own x), with the keys held.
    void clickRow(int row, int x, bool command, bool control);

    QString catpopsel;
    QListWidget* catList() const { return list_; }
    QWidget* multigroup() const { return multigroup_; }
    QRadioButton* multiOr() const { return multiOr_; }
    QRadioButton* multiAnd() const { return multiAnd_; }
    QPushButton* includeAudio() const { return audio_; }
    QPushButton* includeVideo() const { return video_; }
    QToolButton* closeBox() const { return close_; }
    catbrowser::Ticks ticks() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QStringList rowTexts() const;
    void showTicks(const catbrowser::Ticks& ticks);
    void settleMatchStrip(bool resize);
    bool listKey(QKeyEvent* event);
    void mediaToggled(QPushButton* changed, QPushButton* other);

    QListWidget* list_;
    QWidget* multigroup_;
    QRadioButton* multiOr_;
    QRadioButton* multiAnd_;
    QPushButton* audio_;
    QPushButton* video_;
    QToolButton* close_;
    QString jumpmatch_;
    std::int64_t jumpmatchClear_ = 0;
};
