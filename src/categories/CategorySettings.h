#pragma once
// The rotation settings window `CategorySettings`: three tabs, "Reshuffle Times" (each
// category's reshuffle schedule and last reshuffle, a schedule for the selected ones,
// Reshuffle Now), "Rotation Order" (one category's rotation and cue position) and
// "Advanced" (multiple-category reconciliation, setting 3377). It also holds the rotation
// list the library fills and stores back while a category is shown there. One instance,
// created hidden; `dialog` shows it modally. Main thread.
#include <QDialog>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "library/RotationListModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class RotationOrderList;
class zuDb;

class CategorySettings final : public QDialog {
    Q_OBJECT

  public:
    explicit CategorySettings(zuDb& db, QWidget* parent = nullptr);

    // Fills the category list, shows the window modally until it is hidden, stores the
    // rotation the second tab shows, and resets the window to its first tab. It stands above
    // `opener` (by default the active window: the preferences, when asked from there).
    void dialog(QWidget* opener = nullptr);
    // Fills "Reshuffle Times" from the library (or the sample rows).
    void buildCatList();

    // The list the library fills with the rotation of `rotationCatShown` and reads back.
    RotationListModel& rotation() { return rotation_; }

    QTabWidget* TabPanel1() const { return tabs_; }
    QTreeWidget* categories() const { return categories_; }
    QComboBox* editReshuffle() const { return editReshuffle_; }
    QLabel* editReshuffleLable() const { return editReshuffleLable_; }
    QPushButton* ReshuffleNow1() const { return reshuffleNow1_; }
    QPushButton* OKbutt1() const { return okButt1_; }
    QComboBox* RotationCategory() const { return rotationCategory_; }
    RotationOrderList* RotationTrackList() const { return rotationTrackList_; }
    QPushButton* ReshuffleNow() const { return reshuffleNow_; }
    QPushButton* RotationSkipTo() const { return rotationSkipTo_; }
    QPushButton* OKbutt() const { return okButt_; }
    QCheckBox* multicatReconciliation() const { return multicat_; }
    QPushButton* OKbutt2() const { return okButt2_; }

    // The category list's type-to-select state, kept between openings.
    static inline QString jumpmatch;
    static inline std::int64_t jumpmatchClear = 0;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { hide(); }

  private:
    // A control at its place in the 560 x 395 design, in window coordinates, and the window
    // edges it keeps its distance to.
    struct Placed {
        QWidget* control;
        QRect design;
        bool left, top, right, bottom;
    };
    void place(QWidget* control, QRect design, const char* anchors);
    void placeControls();
    void buildReshuffleTab();
    void buildRotationTab();
    void buildAdvancedTab();
    void resetRotationTab();

    // "Reshuffle Times" (CategorySettings_reshuffle.cpp).
    void categories_Change();
    void editReshuffle_Change(int row);
    void ReshuffleNow1_Action();
    bool categories_KeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    void addSampleRows();
    void multicatReconciliation_Open();

    // The keys both lists share (CategorySettings_reshuffle.cpp): Escape, Return, Enter and
    // Ctrl+. close the window; a printable key joins the type-ahead text, which starts anew
    // after a second without typing, and the text so far is answered (empty: not typed text).
    bool closesWindow(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    QString typeAhead(const QString& text);

    // "Rotation Order" (CategorySettings_rotation.cpp).
    void RotationCategory_MouseDown();
    void RotationCategory_Change(int row);
    void RotationTrackList_Change();
    void RotationSkipTo_Action();
    void RotationTrackList_Reordered();
    void RotationTrackList_HeaderPressed(int column);
    void clearRotationSort();
    void ReshuffleNow_Action();
    bool RotationTrackList_KeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    // The rows the library put in the rotation list, shown; and the shown rows back into it.
    void showRotation();
    void takeShownOrder();
    void storeShownRotation();
    void multicatReconciliation_Action();

    zuDb& db_;
    RotationListModel rotation_;
    std::vector<Placed> placed_;

    QTabWidget* tabs_;
    QTreeWidget* categories_;
    QPushButton* okButt1_;
    QPushButton* reshuffleNow1_;
    QLabel* editReshuffleLable_;
    QComboBox* editReshuffle_;
    QComboBox* rotationCategory_;
    RotationOrderList* rotationTrackList_;
    QTimer* rotationWatch_;
    int rotationShownDraws_ = -1;
    // The direction of the next sort by the Title or Artist heading.
    Qt::SortOrder rotationSortOrder_[2] = {Qt::AscendingOrder, Qt::AscendingOrder};
    QPushButton* okButt_;
    QPushButton* reshuffleNow_;
    QPushButton* rotationSkipTo_;
    QCheckBox* multicat_;
    QPushButton* okButt2_;
};
