#pragma once
// The category editor `cat1`: every category of the library in one list with a tick box per
// row, beside the buttons that add, rename, remove and colour categories. Windows open it
// as a modal chooser through `catdialog` in a mode (see CategoryEditorMode.h) and get the
// chosen names joined by "/", the empty text for none, or "*cancel"; in the mode "Kelvara"
// the editor also gives the main window's selected tracks the ticked categories. One
// instance, created hidden, hidden again after every run. Main thread.
#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

#include "categories/CategoryEditorMode.h"
#include "categories/CategoryTicks.h"

class NameDialog;
class QColorDialog;
class QFrame;
class QPushButton;
class RemoveCat1;
class QTreeWidget;
class QTreeWidgetItem;
class ZuListModel;
class zuDb;

class cat1 final : public QDialog {
    // The meta-object carries the class name that the window placement matches.
    Q_OBJECT

  public:
    explicit cat1(zuDb& db, QWidget* parent = nullptr);

    // Runs the editor modally in `mode` for the caller's track list (or none) and record
    // (0: none), with `presetText` ("/"-joined names) ticked where the mode takes a preset.
    QString catdialog(const QString& mode, ZuListModel* list, std::int64_t record,
                      const QString& presetText);
    // Refills the list from the library (or the sample names) and ticks the preset.
    void displaycats();
    // Accepts the dialog: builds the result and, in the mode "Kelvara", writes the tracks.
    void okcat_click();
    // The strip above the list spans it, or stops short of the scroll bar when one shows.
    void updateListTopMargin();

    // The list's buttons: add, remove, rename or merge, and colour the selected categories
    // (cat1_listActions.cpp, cat1_colours.cpp).
    void addCat_Action();
    void delCat_Action();
    void renameCat_Action();
    void setColor_Action();
    void NoColor_Action();
    // The colour panel's current colour to the selected categories, or the panel opened.
    void setColorUpdate();
    // The dialogs these buttons ask through.
    NameDialog& nameDialog();
    RemoveCat1& removeDialog();
    QColorDialog& colorPanel();

    // The rows' ticks, row 0 the none row; kept also where the mode shows no tick boxes.
    categories::Tick tick(int row) const;
    int rowCount() const;
    QString rowText(int row) const;

    QTreeWidget* catsel() const { return catsel_; }
    QPushButton* okCat() const { return okCat_; }
    QPushButton* cancel() const { return cancel_; }
    QPushButton* addCat() const { return addCat_; }
    QPushButton* renameCat() const { return renameCat_; }
    QPushButton* delCat() const { return delCat_; }
    QPushButton* setColor() const { return setColor_; }
    QPushButton* NoColor() const { return noColor_; }
    QFrame* catselMarginTop() const { return marginTop_; }
    QFrame* catselScrollbarMarginTop() const { return scrollbarMarginTop_; }

    // The run's state (the caller's mode, list and record, the result so far).
    QString myCallWindow;
    QString myLastCallWindow;
    ZuListModel* myList = nullptr;
    std::int64_t myRecord = 0;
    QString myReturnValue;
    bool requireSelection = false;
    QString thecats;
    QString jumpMatch;
    std::int64_t jumpMatchClear = 0;
    QList<int> lastRowsClicked;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape is the Cancel button.
    void reject() override;

  private:
    void buildControls();
    void placeControls();
    void connectControls();
    void setUpMode(const QString& presetText);
    void presetFromTracks();
    void tickPreset();
    void showTicks();
    bool adminGranted();
    void refreshAfterRun();

    void catsel_CellAction(QTreeWidgetItem* item);
    void catsel_Change();
    void catsel_DoubleClick();
    bool catsel_KeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    void cancel_Action();

    // Refills the list after the category list changed (ticks from the preset) and makes
    // the row named `select` the selected row, scrolled to the top.
    void refillAndSelect(const QString& select);
    // The ticks as they stand become the preset, by the ticked rows' names.
    void keepTicks();
    void redrawTrackLists();
    QStringList selectedNames() const;

    QStringList rowTexts() const;
    QList<int> selectedRows() const;
    bool writeTracks();
    void countEditForAutoSave();

    zuDb& db_;
    categories::EditorMode mode_;
    categories::Ticks ticks_;
    bool samples_ = false;
    bool showingTicks_ = false;

    QFrame* scrollbarMarginTop_;
    QTreeWidget* catsel_;
    QPushButton* okCat_;
    QPushButton* cancel_;
    QPushButton* delCat_;
    QPushButton* renameCat_;
    QPushButton* addCat_;
    QPushButton* setColor_;
    QPushButton* noColor_;
    QFrame* marginTop_;
    NameDialog* nameDialog_ = nullptr;
    RemoveCat1* removeDialog_ = nullptr;
    QColorDialog* colorPanel_ = nullptr;
};
