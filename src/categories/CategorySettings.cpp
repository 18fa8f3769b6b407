/*
 * Runs the three-tab window for reshuffle times, rotation order and multiple category
 * reconciliation. The constructor builds the controls once and leaves the window hidden; each call
 * of dialog refills the category list, runs the window until it is hidden, stores the shown
 * rotation and resets the second tab. The build methods only record where controls belong, and
 * placeControls works out the real positions whenever the window or a tab page changes size. User
 * actions reach their handlers through catchAll. rotation_ holds the order behind the second tab,
 * and a timer brings the list on screen up to date with it.
 */
#include "categories/CategorySettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "categories/ReshuffleSchedules.h"
#include "categories/RotationOrderList.h"
#include "controls/DialogStacking.h"
#include "controls/ZuListboxBasic.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"

namespace {

constexpr int kDesignWidth = 560;
constexpr int kDesignHeight = 395;

// Makes a flat three-column list. The sections are fixed for the user because placeControls shares
// out the width among them, which also lets the list do without a horizontal scroll bar.
QTreeWidget* makeList(QWidget* parent, const char* name, const QStringList& headings) {
    auto* list = new ZuListboxBasicOf<QTreeWidget>(parent);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(3);
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setUniformRowHeights(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    return list;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, bool enabled) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(enabled);
    return button;
}

QFont smallFont(const QWidget& widget) {
    QFont font = widget.font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

}  // namespace

CategorySettings::CategorySettings(zuDb& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("CategorySettings"));
    setWindowTitle(QStringLiteral("Category Settings"));
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabPanel1"));
    tabs_->setGeometry(20, 14, 520, 361);
    // The pages must exist, in this order, before the build methods run, since those fetch them by
    // index 0, 1 and 2.
    tabs_->addTab(new QWidget(tabs_), TR::TRReshuffleTimes());
    tabs_->addTab(new QWidget(tabs_), TR::TRRotationOrder());
    tabs_->addTab(new QWidget(tabs_), TR::TRAdvanced());
    buildReshuffleTab();
    buildRotationTab();
    buildAdvancedTab();
    // The pages find their place below the tab bar only once the tab widget lays itself out
    // (at its first showing): the controls are placed again whenever a page moves or resizes.
    for (int page = 0; page < tabs_->count(); ++page) tabs_->widget(page)->installEventFilter(this);
    // Connected after the pages are added, because adding the first page already changes the
    // current index.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // "Reshuffle Times" always shows the categories as they are now.
        if (index == 0) buildCatList();
    });
    for (QPushButton* ok : {okButt1_, okButt_, okButt2_}) {
        ok->setDefault(true);
        // Hiding the window ends the exec() in dialog, so each OK button leads to the same closing
        // steps there.
        connect(ok, &QPushButton::clicked, this, [this] { hide(); });
    }
    multicatReconciliation_Open();
    hide();
}

void CategorySettings::buildReshuffleTab() {
    QWidget* page = tabs_->widget(0);
    auto* heading = new QLabel(TR::TRTracksInCategoriesAreReshuffled_col(), page);
    heading->setObjectName(QStringLiteral("StaticText1"));
    place(heading, {40, 56, 470, 20}, "LTR");
    categories_ =
        makeList(page, "categories", {TR::TRCategory(), TR::TRReshuffle(), TR::TRLastDate()});
    categories_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list sorts itself, so rows don't keep the order in which they are added; a row number
    // can't be taken as the identity of a category.
    categories_->setSortingEnabled(true);
    categories_->setFont(smallFont(*categories_));
    categories_->installEventFilter(this);
    place(categories_, {40, 88, 480, 240}, "LTRB");
    okButt1_ = makeButton(page, "OKbutt1", TR::TROK(), true);
    place(okButt1_, {450, 341, 70, 20}, "RB");
    reshuffleNow1_ = makeButton(page, "ReshuffleNow1", TR::TRReshuffleNow(), false);
    place(reshuffleNow1_, {327, 341, 111, 20}, "RB");
    editReshuffleLable_ = new QLabel(TR::TRChangeTo_col(), page);
    editReshuffleLable_->setObjectName(QStringLiteral("editReshuffleLable"));
    editReshuffleLable_->setFont(smallFont(*editReshuffleLable_));
    editReshuffleLable_->setEnabled(false);
    place(editReshuffleLable_, {40, 342, 66, 20}, "LB");
    editReshuffle_ = new QComboBox(page);
    editReshuffle_->setObjectName(QStringLiteral("editReshuffle"));
    editReshuffle_->setFont(smallFont(*editReshuffle_));
    // Separators take up a row of the combo box too, so a combo index equals the popup row number.
    // editReshuffle_Change is handed that index and depends on the match.
    for (int row = 0; row < categories::kPopupRows; ++row) {
        if (categories::popupSeparator(row)) {
            editReshuffle_->insertSeparator(row);
        } else {
            editReshuffle_->addItem(categories::popupShown(row));
        }
    }
    editReshuffle_->setCurrentIndex(0);
    editReshuffle_->setEnabled(false);
    place(editReshuffle_, {105, 342, 150, 20}, "LB");

    connect(categories_, &QTreeWidget::itemSelectionChanged, this, [this] {
        catchAll("CategorySettings.categories.Change", [&] { categories_Change(); });
    });
    // activated comes only from a choice by the user, so setting the current row in code doesn't
    // run the change handler.
    connect(editReshuffle_, &QComboBox::activated, this, [this](int row) {
        catchAll("CategorySettings.editReshuffle.Change", [&] { editReshuffle_Change(row); });
    });
    connect(reshuffleNow1_, &QPushButton::clicked, this, [this] {
        catchAll("CategorySettings.ReshuffleNow1.Action", [&] { ReshuffleNow1_Action(); });
    });
}

void CategorySettings::buildRotationTab() {
    QWidget* page = tabs_->widget(1);
    auto* heading = new QLabel(TR::TRRotationOrderForCategory_col(), page);
    heading->setObjectName(QStringLiteral("StaticText3"));
    place(heading, {40, 56, 181, 20}, "LT");
    rotationCategory_ = new QComboBox(page);
    rotationCategory_->setObjectName(QStringLiteral("RotationCategory"));
    rotationCategory_->setFont(smallFont(*rotationCategory_));
    place(rotationCategory_, {223, 57, 164, 20}, "LT");
    rotationTrackList_ = new RotationOrderList(page);
    rotationTrackList_->setObjectName(QStringLiteral("RotationTrackList"));
    rotationTrackList_->setColumnCount(3);
    rotationTrackList_->setHeaderLabels({TR::TRTitle(), TR::TRArtist(), QString()});
    rotationTrackList_->setRootIsDecorated(false);
    rotationTrackList_->setAlternatingRowColors(true);
    rotationTrackList_->setUniformRowHeights(true);
    rotationTrackList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rotationTrackList_->header()->setSectionResizeMode(QHeaderView::Fixed);
    rotationTrackList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The third column has an empty heading and stays hidden; placeControls gives it no width.
    rotationTrackList_->setColumnHidden(2, true);
    rotationTrackList_->installEventFilter(this);
    place(rotationTrackList_, {40, 88, 480, 240}, "LTRB");
    okButt_ = makeButton(page, "OKbutt", TR::TROK(), true);
    place(okButt_, {450, 341, 70, 20}, "RB");
    reshuffleNow_ = makeButton(page, "ReshuffleNow", TR::TRReshuffleNow(), false);
    place(reshuffleNow_, {327, 341, 111, 20}, "RB");
    rotationSkipTo_ = makeButton(page, "RotationSkipTo", TR::TRSetCue(), false);
    place(rotationSkipTo_, {40, 341, 71, 20}, "LB");
    // The filter sees a press or key before the combo box does, so RotationCategory_MouseDown runs
    // before the popup opens.
    rotationCategory_->installEventFilter(this);
    // The library refills the rotation list when it draws, moves or reshuffles the shown
    // category's tracks; the list on screen follows while the window is open.
    rotationWatch_ = new QTimer(this);
    rotationWatch_->setInterval(250);
    // Compares a count instead of the rows, so a tick without a redraw costs next to nothing. The
    // timer is only set up here; dialog starts and stops it.
    connect(rotationWatch_, &QTimer::timeout, this, [this] {
        catchAll("CategorySettings.updateRotationOrder", [&] {
            if (rotation_.redrawCount != rotationShownDraws_) showRotation();
        });
    });
    connect(rotationCategory_, &QComboBox::activated, this, [this](int row) {
        catchAll("CategorySettings.RotationCategory.Change", [&] { RotationCategory_Change(row); });
    });
    connect(rotationTrackList_, &QTreeWidget::itemSelectionChanged, this, [this] {
        catchAll("CategorySettings.RotationTrackList.Change", [&] { RotationTrackList_Change(); });
    });
    connect(rotationTrackList_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        catchAll("CategorySettings.RotationTrackList.HeaderPressed",
                 [&] { RotationTrackList_HeaderPressed(column); });
    });
    // A callback member rather than a signal, so it holds one handler and a second assignment
    // would replace this one.
    rotationTrackList_->reordered = [this] {
        catchAll("CategorySettings.RotationTrackList.DragReorderRows",
                 [&] { RotationTrackList_Reordered(); });
    };
    connect(rotationSkipTo_, &QPushButton::clicked, this, [this] {
        catchAll("CategorySettings.RotationSkipTo.Action", [&] { RotationSkipTo_Action(); });
    });
    connect(reshuffleNow_, &QPushButton::clicked, this, [this] {
        catchAll("CategorySettings.ReshuffleNow.Action", [&] { ReshuffleNow_Action(); });
    });
    // Comes last because it uses the combo box, the list and the reshuffle button made above.
    resetRotationTab();
}

void CategorySettings::buildAdvancedTab() {
    QWidget* page = tabs_->widget(2);
    multicat_ = new QCheckBox(
        QStringLiteral("Enable multiple category reconciliation (Recommended)"), page);
    multicat_->setObjectName(QStringLiteral("multicatReconciliation"));
    multicat_->setChecked(true);
    place(multicat_, {99, 103, 379, 20}, "LT");
    auto* note = new QLabel(QStringLiteral("When a track is played, it will be moved to the least "
                                           "rested rotation cue position for all assigned "
                                           "categories."),
                            page);
    note->setObjectName(QStringLiteral("multicatReconLabel"));
    note->setWordWrap(true);
    note->setFont(smallFont(*note));
    place(note, {120, 134, 311, 66}, "LT");
    okButt2_ = makeButton(page, "OKbutt2", TR::TROK(), true);
    place(okButt2_, {450, 341, 70, 20}, "RB");
    // clicked reports the user's clicks only; a setChecked in code doesn't run the action.
    connect(multicat_, &QCheckBox::clicked, this, [this] {
        catchAll("CategorySettings.multicatReconciliation.Action",
                 [&] { multicatReconciliation_Action(); });
    });
}

// ---- Placement ----

void CategorySettings::place(QWidget* control, QRect design, const char* anchors) {
    // Only notes the control with its place in the window at design size and its anchors, from the
    // letters L, T, R and B. Nothing moves until placeControls runs, and a control that is never
    // passed here is not positioned by it.
    const QString a = QString::fromLatin1(anchors);
    placed_.push_back(
        {control, design, a.contains(u'L'), a.contains(u'T'), a.contains(u'R'), a.contains(u'B')});
}

// Each control keeps its distances to the edges it is anchored to; one anchored to both
// opposite edges grows. Places are in window coordinates, turned into its tab page's.
void CategorySettings::placeControls() {
    // The growth over the design size, which the minimum size keeps from going below zero. In a
    // window 660 wide dw is 100: a list anchored left and right grows from 480 to 580, and a
    // button anchored right moves from 450 to 550.
    const int dw = width() - kDesignWidth;
    const int dh = height() - kDesignHeight;
    // Done before the loop, because the mapping to page coordinates below needs the pages in their
    // new place. Moving the tab widget can move its pages and so call this method again through
    // eventFilter; that nested call sets the same geometry, which raises no further events, so it
    // ends there.
    tabs_->setGeometry(20, 14, 520 + dw, 361 + dh);
    for (const Placed& p : placed_) {
        QRect r = p.design;
        if (p.right && p.left) {
            r.setWidth(r.width() + dw);
        } else if (p.right) {
            r.translate(dw, 0);
        }
        if (p.bottom && p.top) {
            r.setHeight(r.height() + dh);
        } else if (p.bottom) {
            r.translate(0, dh);
        }
        QWidget* page = p.control->parentWidget();
        // Only the corner is mapped; the size is the same in both coordinate systems. The page
        // must lie inside this window for mapFrom to work.
        r.moveTopLeft(page->mapFrom(this, r.topLeft()));
        p.control->setGeometry(r);
    }
    for (QTreeWidget* list : {categories_, static_cast<QTreeWidget*>(rotationTrackList_)}) {
        // The last column takes what is left, so integer division loses no pixel: a width of 481
        // gives 240, 144 and 97. The rotation list splits the same width into 240 and 241.
        const int w = list->viewport()->width();
        const bool rotation = list != categories_;
        list->header()->resizeSection(0, w / 2);
        list->header()->resizeSection(1, rotation ? w - w / 2 : w * 3 / 10);
        list->header()->resizeSection(2, rotation ? 0 : w - w / 2 - w * 3 / 10);
    }
}

void CategorySettings::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

// The close is turned into a hide, which ends exec() just as OK does. Ignoring the event keeps the
// window and its controls for the next call of dialog.
void CategorySettings::closeEvent(QCloseEvent* event) {
    hide();
    event->ignore();
}

// Serves the tab pages, the category combo box and the two lists. Returning false lets the watched
// control handle the event as usual; for keys in the lists the handler's answer is returned, and
// true keeps the key from the list.
bool CategorySettings::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        tabs_->indexOf(qobject_cast<QWidget*>(watched)) >= 0) {
        // The pages move when the tab widget lays itself out, without the window being resized, so
        // resizeEvent alone would leave the controls at places mapped from the old page position.
        placeControls();
        return false;
    }
    if (watched == rotationCategory_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        catchAll("CategorySettings.RotationCategory.MouseDown",
                 [&] { RotationCategory_MouseDown(); });
        return false;
    }
    if (watched == rotationTrackList_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return catchAll("CategorySettings.RotationTrackList.KeyDown", [&] {
            return RotationTrackList_KeyDown(key->key(), key->text(), key->modifiers());
        });
    }
    if (watched == categories_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return catchAll("CategorySettings.categories.KeyDown", [&] {
            return categories_KeyDown(key->key(), key->text(), key->modifiers());
        });
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Opening and closing ----

void CategorySettings::dialog(QWidget* opener) {
    // Needed at each opening: the first tab is normally current already, so no tab change would
    // refill the list.
    buildCatList();
    placeControls();
    rotationWatch_->start();
    // Asked from the preferences, which stay above the other windows, it shows above them.
    dialogstacking::stayAbove(this, opener ? opener : QApplication::activeWindow());
    // Blocks until the window is hidden by an OK button or by closeEvent; the lines below are the
    // closing steps for both.
    exec();
    rotationWatch_->stop();
    // The rotation order shown on the second tab becomes the category's rotation.
    if (!rotation_.rotationCatShown.isEmpty())
        db_.shoeBoxRotationUpdate(rotation_.rotationCatShown, rotation_.cuepos);
    // Comes after the rotation is stored, since resetRotationTab clears the category name and the
    // cue position which that step passes on. If another tab was current, the switch also refills
    // the category list.
    tabs_->setCurrentIndex(0);
    resetRotationTab();
}

// Puts the second tab back to no category chosen: the combo box holds only its prompt row, and an
// empty rotationCatShown makes dialog skip storing a rotation. setCurrentIndex doesn't emit
// activated, so RotationCategory_Change is not run by this.
void CategorySettings::resetRotationTab() {
    rotationCategory_->clear();
    rotationCategory_->addItem(TR::TRSelectCategory());
    rotationCategory_->setCurrentIndex(0);
    rotation_.deleteAllRows();
    rotation_.cuepos = 0;
    rotation_.rotationCatShown.clear();
    clearRotationSort();
    // Called once rows, cue position, name and sort are all cleared, so that the list is drawn
    // from the emptied state.
    showRotation();
    reshuffleNow_->setEnabled(false);
}
