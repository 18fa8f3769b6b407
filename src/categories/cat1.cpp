/*
 * Runs the category window as a modal dialog that returns the chosen names joined by slashes, or
 * "*cancel". catdialog resets the state left by the last run, sets the mode, fills the list and
 * blocks in exec() until something hides the window. The ticks live in ticks_, one per row, and
 * the boxes are redrawn from it after a change; okcat_click reads ticks_ and the selection, not
 * the boxes. In one mode OK also writes the choice to the tracks before the window hides.
 */
#include "categories/cat1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "categories/CategoryAssignment.h"
#include "categories/CategoryWindowHost.h"
#include "categories/SampleCategories.h"
#include "controls/CancelKeys.h"
#include "controls/ZuListModel.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"
#include "library/seams/SchedulerCategoryUi.h"
#include "library/zuDb.h"
#include "platform/TickClock.h"
#include "tools/WindowEffects.h"
#include "tools/waitSheet.h"

using categories::Tick;

namespace {

// Used both for the delegate's size hint and for working out how many rows fit, so the two have to
// stay the same number.
constexpr int kRowHeight = 16;
// The wait sheet (with its Cancel) shows only for passes this large.
constexpr int kSheetListRows = 50000;
constexpr size_t kSheetTracks = 25000;

Qt::CheckState checkState(Tick tick) { return tick == Tick::On ? Qt::Checked : Qt::Unchecked; }

// A partly checked box counts as Off.
Tick tickOf(Qt::CheckState state) { return state == Qt::Checked ? Tick::On : Tick::Off; }

// The colour column: the category's colour as a swatch inset 2 left, 4 right, 3 above and
// below; rows are 16 high.
class SwatchDelegate final : public QStyledItemDelegate {
  public:
    SwatchDelegate(zuDb& db, QObject* parent) : QStyledItemDelegate(parent), db_(db) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() == 0) outlineTickBox(painter, option, index);
        catchAll("cat1.catsel.CellBackgroundPaint", [&] {
            if (index.column() != 1 || index.row() == 0) return;
            // Row r was filled from library entry r + 1, so a row number above the count means
            // that the library's list has shrunk since the fill.
            if (index.row() > db_.catListCount()) return;
            const QString name = index.sibling(index.row(), 0).data().toString();
            // The colour is looked up by name and not by row, since the library's list can be
            // sorted differently from the rows on screen.
            const zuDbData::Color colour = db_.catListColor(-1, name);
            if (colour == 0) return;
            const QRect cell = option.rect;
            // A cell 30 wide and 16 high gets a swatch of 24 by 10. QColor ignores the alpha bits
            // of a QRgb, so the fill is opaque.
            painter->fillRect(
                QRect(cell.left() + 2, cell.top() + 3, cell.width() - 6, cell.height() - 6),
                QColor(static_cast<QRgb>(colour)));
        });
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kRowHeight);
        return size;
    }

  private:
    // The style draws an empty box in colours close to the list's dark background, where it
    // cannot be seen: every box gets an outline halfway between the text and the background,
    // so that a category not ticked still shows a box to tick.
    void outlineTickBox(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
        // showTicks clears this role where no boxes are wanted, and such rows get no outline.
        if (!index.data(Qt::CheckStateRole).isValid()) return;
        QStyleOptionViewItem item(option);
        // The style can place the check indicator only once the option carries the item's check
        // state and features, which initStyleOption fills in on the copy.
        initStyleOption(&item, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect box =
            style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
        if (box.width() < 4 || box.height() < 4) return;
        const QColor text = option.palette.color(QPalette::Text);
        const QColor base = option.palette.color(QPalette::Base);
        // Each channel is the mean of the two: a text value of 255 on a base of 31 gives 143.
        const QColor edge((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                          (text.blue() + base.blue()) / 2);
        painter->save();
        painter->setPen(edge);
        painter->setBrush(Qt::NoBrush);
        // drawRect with a thin pen covers one pixel more than the rectangle's width, hence -2 and
        // not -1: in a box 14 wide the outline runs from pixel 1 to pixel 12, one pixel inside on
        // either side.
        painter->drawRect(box.adjusted(1, 1, -2, -2));
        painter->restore();
    }

    zuDb& db_;
};

}  // namespace

// The size is set before the controls exist. That works because Qt holds back the resize event of
// a widget not yet shown, so placeControls is not reached through resizeEvent with unset pointers;
// the call below does the first layout. Building has to come before connecting and placing.
cat1::cat1(zuDb& db, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("cat1"));
    setWindowTitle(TR::TRSelect_EditCategories());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(295, 324);
    setMaximumSize(800, 1050);
    resize(330, 420);
    buildControls();
    connectControls();
    placeControls();
    hide();
}

// ---- The controls ----

void cat1::buildControls() {
    auto strip = [this](const char* name, const QColor& colour) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        // A plain QFrame does not paint its Window colour as a background unless this is set.
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, colour);
        frame->setPalette(palette);
        return frame;
    };
    // On a dark palette the strips take the list's and the window's own backgrounds; on a
    // light one they stay white and near-white. Chosen once, as the controls are made.
    const QPalette& shades = QApplication::palette();
    const bool dark = shades.color(QPalette::Window).lightness() < 128;
    scrollbarMarginTop_ = strip("catselScrollbarMarginTop",
                                dark ? shades.color(QPalette::Window) : QColor(0xFA, 0xFA, 0xFA));

    catsel_ = new QTreeWidget(this);
    catsel_->setObjectName(QStringLiteral("catsel"));
    catsel_->setColumnCount(2);
    catsel_->setHeaderLabels({TR::TRCategory(), TR::TRColor()});
    catsel_->setHeaderHidden(true);
    catsel_->setRootIsDecorated(false);
    catsel_->setUniformRowHeights(true);
    catsel_->setFrameShape(QFrame::NoFrame);
    catsel_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    catsel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    catsel_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    catsel_->setDragEnabled(false);
    catsel_->setItemDelegate(new SwatchDelegate(db_, catsel_));
    catsel_->header()->setStretchLastSection(false);
    catsel_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    catsel_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    catsel_->header()->resizeSection(1, 30);
    QFont small = catsel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    catsel_->setFont(small);
    // Keys reach the focused list before the dialog, so the jump by typing, the space bar and
    // Control-period have to be caught here.
    catsel_->installEventFilter(this);

    auto button = [this](const char* name, const QString& caption, bool enabled) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // QDialog makes its push buttons auto-default, and a focused one would then take Return
        // away from OK.
        b->setAutoDefault(false);
        b->setEnabled(enabled);
        return b;
    };
    okCat_ = button("okCat", TR::TROK(), true);
    okCat_->setDefault(true);
    cancel_ = button("cancel", TR::TRCancel(), true);
    delCat_ = button("delCat", TR::TRRemove(), false);
    renameCat_ = button("renameCat", TR::TRRename(), false);
    addCat_ = button("addCat", TR::TRAdd(), true);
    setColor_ = button("setColor", TR::TRSetColor(), false);
    noColor_ = button("NoColor", TR::TRNoColor(), false);
    marginTop_ =
        strip("catselMarginTop", dark ? shades.color(QPalette::Base) : QColor(0xFF, 0xFF, 0xFF));

    setTabOrder(catsel_, addCat_);
    setTabOrder(addCat_, renameCat_);
    setTabOrder(renameCat_, delCat_);
    setTabOrder(delCat_, setColor_);
    setTabOrder(setColor_, noColor_);
    setTabOrder(noColor_, cancel_);
    setTabOrder(cancel_, okCat_);
}

void cat1::connectControls() {
    connect(okCat_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.okCat.Action", [&] { okcat_click(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.cancel.Action", [&] { cancel_Action(); }); });
    connect(addCat_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.addCat.Action", [&] { addCat_Action(); }); });
    connect(delCat_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.delCat.Action", [&] { delCat_Action(); }); });
    connect(renameCat_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.renameCat.Action", [&] { renameCat_Action(); }); });
    connect(setColor_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.setColor.Action", [&] { setColor_Action(); }); });
    connect(noColor_, &QPushButton::clicked, this,
            [this] { catchAll("cat1.NoColor.Action", [&] { NoColor_Action(); }); });
    // The signal comes for any change of an item's data, whether made by the user or by code;
    // showTicks blocks it while it sets the boxes.
    connect(catsel_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 0) return;
        catchAll("cat1.catsel.CellAction", [&] { catsel_CellAction(item); });
    });
    connect(catsel_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item, int) {
        lastRowsClicked.append(catsel_->indexOfTopLevelItem(item));
        while (lastRowsClicked.size() > 2) lastRowsClicked.removeFirst();
    });
    connect(catsel_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
        catchAll("cat1.catsel.DoubleClick", [&] { catsel_DoubleClick(); });
    });
    connect(catsel_, &QTreeWidget::itemSelectionChanged, this,
            [this] { catchAll("cat1.catsel.Change", [&] { catsel_Change(); }); });
}

// The list grows with the window; the buttons keep 14 to the right edge, Cancel and OK
// their distance to the bottom.
void cat1::placeControls() {
    const int w = width();
    const int h = height();
    // At the starting width of 330 the buttons begin at 241 and the list ends at 228, which leaves
    // a gap of 13.
    const int left = w - 14 - 75;
    catsel_->setGeometry(0, 2, w - 102, h - 2);
    addCat_->setGeometry(left, 14, 75, 20);
    renameCat_->setGeometry(left, 46, 75, 20);
    delCat_->setGeometry(left, 78, 75, 20);
    setColor_->setGeometry(left, 141, 75, 20);
    noColor_->setGeometry(left, 173, 75, 20);
    cancel_->setGeometry(left, h - 47 - 20, 75, 20);
    okCat_->setGeometry(left, h - 15 - 20, 75, 20);
    scrollbarMarginTop_->setGeometry(w - 103 - 13, 0, 13, 2);
    marginTop_->setGeometry(0, 0, w - 117, 2);
    updateListTopMargin();
}

void cat1::updateListTopMargin() {
    const int rows = catsel_->topLevelItemCount();
    const double fit = static_cast<double>(catsel_->height()) / kRowHeight;
    const int width = catsel_->width();
    marginTop_->resize(rows <= fit ? width : width - 15, 2);
}

void cat1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeControls();
}

// Closing only hides the window, and the event is ignored so that Qt does not carry on with its
// own close. Hiding a modal dialog also ends its exec(). myReturnValue is not touched here:
// catdialog set it to a cancel before the window was shown.
void cat1::closeEvent(QCloseEvent* event) {
    catchAll("cat1.Close", [&] {
        encodedecode::windowPositionPrefs(*this);
        hide();
    });
    event->ignore();
}

// QDialog calls this for Escape. It goes through cancel_Action, so that the return value is set
// before the window hides.
void cat1::reject() {
    catchAll("cat1.cancel.Action", [&] { cancel_Action(); });
}

// Control-period presses Cancel as Escape does, also where the list has the focus, which
// would take the period as the start of a category's name.
void cat1::keyPressEvent(QKeyEvent* event) {
    if (cancelkeys::isControlPeriod(*event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool cat1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == catsel_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (cancelkeys::isControlPeriod(*key)) {
            reject();
            return true;
        }
        // A true result keeps the key from the tree, which would otherwise run its own keyboard
        // search or toggle the box of the current row a second time.
        return catchAll("cat1.catsel.KeyDown",
                        [&] { return catsel_KeyDown(key->key(), key->text(), key->modifiers()); });
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The rows and their ticks ----

Tick cat1::tick(int row) const {
    // A row without an entry in ticks_ reads as Off, so callers need not check the range.
    return row >= 0 && static_cast<size_t>(row) < ticks_.size() ? ticks_[static_cast<size_t>(row)]
                                                                : Tick::Off;
}

int cat1::rowCount() const { return catsel_->topLevelItemCount(); }

QString cat1::rowText(int row) const {
    const QTreeWidgetItem* item = catsel_->topLevelItem(row);
    return item ? item->text(0) : QString();
}

QStringList cat1::rowTexts() const {
    QStringList texts;
    for (int r = 0; r < rowCount(); ++r) texts.append(rowText(r));
    return texts;
}

// The rows come in ascending order, which catsel_Change relies on to find the none row.
QList<int> cat1::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r) {
        if (catsel_->topLevelItem(r)->isSelected()) rows.append(r);
    }
    return rows;
}

// The ticks into the list's boxes; where the mode shows no boxes the ticks stay unseen.
void cat1::showTicks() {
    // Without the blocker each box set here would come back through itemChanged into
    // catsel_CellAction as if the user had clicked it.
    const QSignalBlocker quiet(catsel_);
    for (int r = 0; r < rowCount(); ++r) {
        QTreeWidgetItem* item = catsel_->topLevelItem(r);
        if (showingTicks_ && !samples_) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, checkState(tick(r)));
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Taking away the checkable flag only stops clicks; the box goes on being drawn until
            // the role itself is empty.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    catsel_->viewport()->update();
}

void cat1::displaycats() {
    catchAll("cat1.displaycats", [&] {
        catsel_->clear();
        ticks_.clear();
        // Read once per fill and kept, so that the rest of the window treats the rows as samples
        // after the keys are let go.
        samples_ = categories::sampleKeysHeld();
        if (samples_) {
            // Pictures only: OK would read these rows as the library's categories.
            for (const QString& name : categories::sampleCategoryNames())
                catsel_->addTopLevelItem(new QTreeWidgetItem({name, QString()}));
            ticks_.assign(static_cast<size_t>(rowCount()), Tick::Off);
            okCat_->setEnabled(false);
            showTicks();
            return;
        }
        db_.sortCatList();
        // The none row takes the place of the library's first entry, so the loop starts at 2 and
        // entry i lands in row i - 1. Five entries give five rows.
        catsel_->addTopLevelItem(new QTreeWidgetItem({u'[' + TR::TRNone() + u']', QString()}));
        for (std::int64_t i = 2; i <= db_.catListCount(); ++i)
            catsel_->addTopLevelItem(new QTreeWidgetItem({db_.catList(i), QString()}));
        // Has to be sized before tickPreset, which writes to ticks_ by row without a range check.
        ticks_.assign(static_cast<size_t>(rowCount()), Tick::Off);
        catsel_->scrollToTop();
        tickPreset();
        showTicks();
    });
}

// The ticks as they stand become the preset, so that the refill after an add, a removal or a
// rename ticks the same categories by their names wherever the rows move.
void cat1::keepTicks() {
    // The sample names must not replace the preset made from real categories.
    if (samples_) return;
    QStringList names;
    // Starts at 1, so a tick on the none row is not carried over to the refill.
    for (int r = 1; r < rowCount(); ++r)
        if (tick(r) == Tick::On) names.append(rowText(r));
    // Ticks on Jazz and Rock give "/Jazz/Rock/"; no ticks give "//", which tickPreset splits into
    // nothing.
    thecats = u'/' + names.join(u'/') + u'/';
}

// Ticks the preset's categories. The list, at its top, scrolls to the row of the first piece
// of the preset that names one; the none row at the top keeps it there for the next piece.
void cat1::tickPreset() {
    int firstShown = -1;
    // The empty pieces left by the framing slashes are dropped. A name that has no row, such as
    // one since removed, ticks nothing.
    for (const QString& piece : thecats.split(u'/', Qt::SkipEmptyParts)) {
        for (int r = 0; r < rowCount(); ++r) {
            if (rowText(r).compare(piece, Qt::CaseInsensitive) != 0) continue;
            ticks_[static_cast<size_t>(r)] = Tick::On;
            if (firstShown < 1) firstShown = r;
        }
    }
    if (firstShown >= 0)
        catsel_->scrollToItem(catsel_->topLevelItem(firstShown), QAbstractItemView::PositionAtTop);
}

// ---- The list's events ----

void cat1::catsel_CellAction(QTreeWidgetItem* item) {
    const int row = catsel_->indexOfTopLevelItem(item);
    if (row < 0 || !showingTicks_ || samples_) return;
    const Tick now = tickOf(item->checkState(0));
    // Changes of an item's text or flags arrive here as well; only a real difference from ticks_
    // counts as a click.
    if (now == tick(row)) return;
    ticks_[static_cast<size_t>(row)] = now;
    // ticks_ is handed over whole with the clicked row already changed, and the boxes are then set
    // again from it, so any rule for the other rows shows at once.
    categories::boxChanged(ticks_, row,
                           categories::clickKeys(QGuiApplication::keyboardModifiers()));
    showTicks();
}

void cat1::catsel_Change() {
    // catdialog clears and refills the list while the window is hidden, and those changes must not
    // touch the buttons it has just set.
    if (!isVisible()) return;
    const QList<int> rows = selectedRows();
    // With rows 0 and 4 selected the first is the none row, so the editing buttons go off; with
    // rows 3 and 4 they stay on and Rename reads Merge.
    const bool categoriesChosen = !rows.isEmpty() && rows.first() != 0 && !samples_;
    for (QPushButton* b : {renameCat_, delCat_, setColor_, noColor_})
        b->setEnabled(categoriesChosen);
    if (categoriesChosen) renameCat_->setText(rows.size() > 1 ? TR::TRMerge() : TR::TRRename());
    // Here the none row counts as a choice, unlike for the editing buttons.
    if (requireSelection) okCat_->setEnabled(!rows.isEmpty() && !samples_);
    updateListTopMargin();
}

void cat1::catsel_DoubleClick() {
    if (lastRowsClicked.size() == 2 && lastRowsClicked[0] != lastRowsClicked[1]) return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || samples_) return;
    // okcat_click builds the result from ticks_, so the tick has to be set before it is called.
    categories::tickOnly(ticks_, rows.first());
    showTicks();
    okcat_click();
}

bool cat1::catsel_KeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    const int code = text.isEmpty() ? 0 : text.at(0).unicode();
    // Space is 32 and falls through to the branch below, so it never becomes part of the typed
    // name. Keys without text, such as the arrows, give 0 and are left to the list.
    if (code > 32) {
        const std::int64_t now = platform::ticks();
        // Each key puts the limit 60 ticks ahead. An "r" at tick 100 and an "o" at 150 look for
        // "ro"; a key at 220 is past the limit of 210 and starts a new search.
        if (jumpMatchClear < now) jumpMatch.clear();
        jumpMatchClear = now + 60;
        jumpMatch += text;
        // The search begins at row 1, past the none row, and when it finds nothing the last row is
        // taken. In an empty list that is row -1, for which topLevelItem returns null.
        int row = categories::firstAtOrAfter(rowTexts(), 1, jumpMatch);
        if (row < 0) row = rowCount() - 1;
        catsel_->clearSelection();
        if (QTreeWidgetItem* item = catsel_->topLevelItem(row)) {
            catsel_->setCurrentItem(item);
            item->setSelected(true);
            catsel_->scrollToItem(item);
        }
        return true;
    }
    const QList<int> rows = selectedRows();
    if (key == Qt::Key_Space && !rows.isEmpty()) {
        if (samples_) return true;
        categories::spacePressed(ticks_, rows.first(), categories::spaceKeepsTicks(modifiers));
        showTicks();
        return true;
    }
    return false;
}

// The value is set before hiding, since hide() ends the exec() in catdialog, which then returns
// it.
void cat1::cancel_Action() {
    myReturnValue = QStringLiteral("*cancel");
    hide();
}

// ---- The dialog ----

bool cat1::adminGranted() {
    if (Seam<CategoryWindowHost>::get().adminMode()) return true;
    // Remembered before the login is shown, so that a later catdialog call with an empty mode can
    // take up the one that was refused.
    myLastCallWindow = myCallWindow;
    hide();
    return Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin();
}

// Several selected tracks preset the categories they all share, written alike; one track
// presets its own.
void cat1::presetFromTracks() {
    if (myList && myList->selCount > 1) {
        QStringList texts;
        for (int row = 1; row <= myList->listCount; ++row) {
            const std::int64_t record = myList->rowRecord(row);
            if (record > 0 && myList->Selected(row)) texts.append(db_.categories(record, 0));
        }
        thecats = u'/' + categories::commonCategories(texts) + u'/';
        setWindowTitle(categories::selectedTracksTitle(myList->selCount));
    } else if (myRecord >= 1) {
        thecats = u'/' + db_.categories(myRecord, 0) + u'/';
        setWindowTitle(db_.title(myRecord, 0));
    }
}

void cat1::setUpMode(const QString& presetText) {
    mode_ = categories::editorMode(myCallWindow);
    setWindowTitle(mode_.title);
    okCat_->setText(mode_.okCaption);
    showingTicks_ = mode_.tickBoxes;
    requireSelection = mode_.singleRow;
    catsel_->setSelectionMode(mode_.singleRow ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
    auto framed = [](const QString& text) { return u'/' + text + u'/'; };
    // The two exclude modes preset from the scheduler's fields and the Kelvara mode from the
    // tracks. The playlist mode keeps the empty preset that catdialog has left.
    SchedulerCategoryUi& fields = Seam<SchedulerCategoryUi>::get();
    switch (mode_.kind) {
        case categories::EditorMode::Rules:
            thecats = framed(fields.rulesExcludeCategories());
            break;
        case categories::EditorMode::Logging:
            thecats = framed(fields.loggingExcludeCategories());
            break;
        case categories::EditorMode::Playlist:
            break;
        case categories::EditorMode::Kelvara:
            presetFromTracks();
            break;
        default:
            // The track editor passes its categories field as the preset.
            if (!presetText.isEmpty()) thecats = framed(presetText);
            break;
    }
}

QString cat1::catdialog(const QString& mode, ZuListModel* list, std::int64_t record,
                        const QString& presetText) {
    // An error ends the run as a cancel: callers take the empty text as a choice.
    return catchAll(
        "cat1.catdialog",
        [&]() -> QString {
            hide();
            CategoryWindowHost& window = Seam<CategoryWindowHost>::get();
            window.mainloop();
            setWindowTitle(TR::TRSelect_EditCategories());
            okCat_->setText(TR::TROK());
            renameCat_->setText(TR::TRRename());
            // The same dialog object can be run again, so the buttons, the typed text and the
            // remembered clicks of the last run are reset first.
            for (QPushButton* b : {renameCat_, delCat_, setColor_, noColor_}) b->setEnabled(false);
            jumpMatch.clear();
            jumpMatchClear = 0;
            lastRowsClicked.clear();
            requireSelection = false;
            thecats.clear();
            myRecord = record;
            myList = list;
            // Has to be set before adminGranted, which copies it when the login is needed.
            myCallWindow = mode;
            // A refused login changes nothing for the caller.
            if (!adminGranted()) return QStringLiteral("*cancel");
            if (myCallWindow.isEmpty() && !myLastCallWindow.isEmpty())
                myCallWindow = myLastCallWindow;
            setUpMode(presetText);
            okCat_->setEnabled(!requireSelection);
            catsel_->clearSelection();
            // Stands as the answer for any way out that does not set its own, such as the window's
            // close.
            myReturnValue = QStringLiteral("*cancel");
            window.mainloop();
            encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, false);
            // Comes after setUpMode, because the fill ticks the preset and shows or hides the
            // boxes by the mode. In sample mode it also turns OK off again after the line above
            // that enabled it.
            displaycats();
            updateListTopMargin();
            // Edit Categories from the preferences shows above them.
            encodedecode::stayAboveOpener(this);
            exec();
            // While the program is quitting, the refresh of the main window and the saving of the
            // position are skipped.
            if (encodedecode::quitnow()) return myReturnValue;
            refreshAfterRun();
            encodedecode::windowPositionPrefs(*this);
            hide();
            return myReturnValue;
        },
        QStringLiteral("*cancel"));
}

// Runs after a cancel as well as after OK, so the other lists are brought up to date whichever way
// the window was left.
void cat1::refreshAfterRun() {
    CategoryWindowHost& window = Seam<CategoryWindowHost>::get();
    window.displaysongs(false);
    window.redrawTrackLists(false, true);
    window.displayCurrent();
    db_.updateCatLists();
}

void cat1::okcat_click() {
    catchAll("cat1.okcat_click", [&] {
        if (samples_) return;
        // The rows' own names: the library's list may have been sorted or grown behind the
        // open window (an import, another window's refill), so a row's number may no longer
        // be its category's entry.
        QStringList chosen;
        const QList<int> selected = selectedRows();
        for (int row = 1; row < rowCount(); ++row) {
            // Where boxes are shown only the ticks count and a mere selection is ignored; without
            // boxes the selected rows are added. The loop leaves out row 0, so choosing none gives
            // an empty text, which differs from "*cancel".
            if (tick(row) == Tick::On || (!showingTicks_ && selected.contains(row)))
                chosen.append(rowText(row));
        }
        myReturnValue = chosen.join(u'/');
        if (mode_.kind == categories::EditorMode::Kelvara && myRecord != 0) {
            // writeTracks reads the names from myReturnValue, which is why it is filled
            // beforehand. When the pass is stopped the value goes back to a cancel and the window
            // stays open, without the refresh below.
            if (!writeTracks()) {
                myReturnValue = QStringLiteral("*cancel");
                return;
            }
            db_.updateTagsStart();
            db_.shoeboxRefresh();
            db_.libraryChanged(true);
            countEditForAutoSave();
        }
        hide();
    });
}

// While the library saves itself every 20 edits (counter above 0), a change of tracks'
// categories is one edit.
void cat1::countEditForAutoSave() {
    if (db_.autoSaveLibraryCounter <= 0) return;
    if (++db_.autoSaveLibraryCounter < 21) return;
    // Twenty edits take the counter from 1 to 21. It restarts at 1 because 0 would switch the
    // counting off.
    db_.autoSaveLibraryCounter = 1;
    db_.saveDatabase();
}

// Gives the chosen categories to the selected tracks of the caller's list, or to its one
// track. False when Cancel on the wait sheet stopped it; the tracks written by then keep
// their new categories.
bool cat1::writeTracks() {
    if (!myList || myList->selCount <= 1) {
        db_.categories(myRecord, 0, myReturnValue);
        db_.updateTags(myRecord, true, 6);
        return true;
    }
    const bool sheet =
        myList->listCount > kSheetListRows || static_cast<size_t>(myList->selCount) > kSheetTracks;
    waitSheet* wait = sheet ? &waitSheet::instance() : nullptr;
    if (wait) wait->ShowMeWithCancel();
    // Uses the sheet without a null check, so it may be called only where one was shown.
    const auto putAway = [wait] {
        wait->hideme();
        // Never left a child of a window that may close later.
        wait->setParent(nullptr, wait->windowFlags());
    };
    int count = 0;
    for (int j = 1; j <= myList->listCount; ++j) {
        // Pending events are handled every 250 rows; without that a click on Cancel could not
        // arrive during the loop.
        if (j % 250 == 0) Seam<CategoryWindowHost>::get().mainloop();
        const std::int64_t record = myList->rowRecord(j);
        if (!myList->Selected(j) || record <= 0) continue;
        if (wait) {
            // Reached only for selected rows, so Cancel is looked at when a selected row's number
            // divides by 20. The test comes before the write, and that row keeps its old
            // categories.
            if (j % 20 == 0 && wait->cancelPressed()) {
                putAway();
                return false;
            }
            ++count;
            if (j % 100 == 0) {
                // The share is of the selected tracks and not of the rows passed: 7500 written out
                // of 30000 shows 25%. The label is set only when its text changes.
                const QString percent =
                    QString::number(qRound(100.0 * count / myList->selCount)) + u'%';
                if (wait->imptext()->text() != percent) wait->imptext()->setText(percent);
            }
        }
        db_.categories(record, 0, myReturnValue);
        db_.updateTags(record, true, 6);
    }
    if (wait) putAway();
    return true;
}
