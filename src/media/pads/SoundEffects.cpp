/*
 * Builds the pads window and carries it from its hidden start to the program's quit. The
 * constructor lays out the controls and wires them to their handlers, then `Open` restores the
 * frame and volume and fills the list. `ViewToggle` flips `on_` and, when showing, refills the
 * pads by moving the pop-up's index away and back. Close requests end in `CancelClose`, which
 * hides the window unless `closeForQuit` has set `quitting_`. Sorting moves whole rows, hidden
 * record number included, so `listRecords` has to be rebuilt after it.
 */
#include "media/pads/SoundEffects.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <algorithm>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/WindowKeys.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuKnob.h"
#include "controls/ZuLabelColor.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_windowplacement.h"
#include "library/zuDb.h"
#include "media/pads/PadCategoryPopup.h"
#include "media/pads/PadListBox.h"
#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffectsHost.h"
#include "media/pads/setKey.h"
#include "platform/text/DeliveredKeyText.h"
#include "tools/WindowEffects.h"

namespace {

constexpr int kWidth = 290;

SkinColor::ZuLabelColor* label(QWidget* parent, const QString& text, const QRect& at, bool bold,
                               Qt::Alignment align) {
    auto* l = new SkinColor::ZuLabelColor(parent);
    l->setText(text);
    l->setGeometry(at);
    l->darkMode = true;
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

ZuPushButton* button(QWidget* parent, const QString& caption, const QRect& at) {
    auto* b = new ZuPushButton(caption, parent);
    b->setGeometry(at);
    b->setBold(true);
    b->setTextColor(0xB2B7C2);
    b->setTextColorOn(0xB2B7C2);
    // A click on a button leaves the keyboard focus where it was, so the list keeps the keys.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

SoundEffects::SoundEffects(SoundEffectsHost& host, PadPlayer& player, zuDb& library,
                           QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      askKey([](QWidget* parentWindow) { return setKey::dialog(parentWindow); }),
      host_(host),
      player_(player),
      library_(library) {
    setObjectName(QStringLiteral("SoundEffects"));
    setWindowTitle(TR::TRHotKeys());
    resize(kWidth, 372);
    // Equal minimum and maximum widths fix the width; only the height can be changed, which is why
    // `resizeEvent` moves things vertically only.
    setMinimumSize(kWidth, 240);
    setMaximumSize(kWidth, 32000);
    // The controls must exist before `Open`, which sets the knob and the pop-up and so sets off
    // their handlers.
    buildControls();
    registerMenuItems();
    Open();
}

// File > Close Window closes (which hides) the window while it is in front.
void SoundEffects::registerMenuItems() {
    MenuCommands& commands = Menu::instance().commands();
    // The handler answers true even though `close()` normally ends in a refused close event and a
    // hidden window.
    commands.addWindowHandler(this, QStringLiteral("FileCloseWindow"), [this] {
        catchAll("SoundEffects.FileCloseWindow", [&] { close(); });
        return true;
    });
    commands.setWindowEnabling(this, [] {
        if (QAction* item = Menu::instance().item(QStringLiteral("FileCloseWindow")))
            item->setEnabled(true);
    });
}

// Undoes the `AddColorReceiver` of `Open`, so that no colour change is sent to a destroyed window.
SoundEffects::~SoundEffects() { SkinColor::RemoveColorReceiver(this); }

void SoundEffects::buildControls() {
    buildButtons();
    buildList();
    staticText2_ = label(this, TR::TRShow_col(), {21, 14, 45, 20}, false, Qt::AlignLeft);
    category_ = new PadCategoryPopup(this);
    category_->setObjectName(QStringLiteral("Category"));
    category_->setGeometry(73, 14, 191, 20);
    // Added before the signal is connected: the first item moves the index of an empty combo box
    // from -1 to 0, which would otherwise run `Category_Change` during construction.
    category_->addItem(TR::TRSoundEffects());
    // Categories made or renamed while the window was hidden are in the menu it opens.
    category_->MouseDown = [this] {
        catchAll("SoundEffects.Category.MouseDown", [this] { RebuildCatList(); });
    };
    // Choosing a row, by the operator or by code, refills the pads.
    connect(category_, &QComboBox::currentIndexChanged, this,
            [this] { catchAll("SoundEffects.Category.Change", [this] { Category_Change(); }); });
    vol_ = new ZuKnob(this);
    vol_->setObjectName(QStringLiteral("vol"));
    vol_->setGeometry(20, 343, 82, 16);
    vol_->setRange(0, 512);
    vol_->drawSliderTrack = true;
    vol_->setFocusPolicy(Qt::NoFocus);
    vol_->pdf = QStringLiteral("iKnob");
    vol_->hasBorder = false;
    vol_->darkMode = true;
    connect(vol_, &ZuKnob::ValueChanged, this, [this] { vol_ValueChanged(); });
    vol_->setValue(256);
}

void SoundEffects::buildButtons() {
    playButt_ = button(this, TR::TRPlay(), {204, 332, 76, 29});
    playButt_->setObjectName(QStringLiteral("PlayButt"));
    playButt_->setEnabled(false);
    // Play and Set Key start disabled, as no pad is selected yet.
    playButt_->setDefault(true);
    connect(playButt_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("SoundEffects.PlayButt.MouseUp", [this] { PlayButt_MouseUp(); }); });
    closeButton_ = button(this, TR::TRClose(), {122, 332, 76, 29});
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    connect(closeButton_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("SoundEffects.CloseButton.MouseUp", [this] { CloseButton_MouseUp(); });
    });
    setkeybutt_ = button(this, TR::TRSetKey(), {211, 300, 63, 22});
    setkeybutt_->setObjectName(QStringLiteral("setkeybutt"));
    setkeybutt_->setEnabled(false);
    setkeybutt_->setTextSize(11);
    connect(setkeybutt_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("SoundEffects.setkeybutt.MouseUp", [this] { setkeybutt_MouseUp(); });
    });
    staticText4_ = label(this, TR::TRVolume(), {20, 326, 82, 15}, true, Qt::AlignHCenter);
    hotKeysEnabled_ = new QCheckBox(this);
    hotKeysEnabled_->setObjectName(QStringLiteral("hotKeysEnabled"));
    hotKeysEnabled_->setGeometry(19, 301, 181, 20);
    hotKeysEnabled_->setToolTip(
        QStringLiteral("Press the [`] key (grave accent) with a Hot Key\rto trigger when this "
                       "window is closed."));
    staticText1_ =
        label(hotKeysEnabled_, TR::TREnableHotKeys(), {21, 0, 154, 20}, true, Qt::AlignLeft);
    // The check box has no text of its own; this label lies over it and lets the mouse through, so
    // that a click on the words still toggles the box.
    staticText1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The setting is compared as a number, so "1" and " 1.0 " both tick the box, while an empty or
    // unreadable text counts as 0 and leaves it clear. Restoring it does not run
    // `hotKeysEnabled_Action`, because `clicked` is not emitted by `setChecked`.
    hotKeysEnabled_->setChecked(
        encodedecode::resRead(SettingsIds::HotKeysEnabled).trimmed().toDouble() == 1);
    connect(hotKeysEnabled_, &QCheckBox::clicked, this, [this] {
        catchAll("SoundEffects.hotKeysEnabled.Action", [this] { hotKeysEnabled_Action(); });
    });
}

void SoundEffects::buildList() {
    staticText3_ = label(this, TR::TRHotKeysDropTracks(), {0, 45, 289, 20}, true, Qt::AlignHCenter);
    list_ = new PadListBox(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setGeometry(1, 68, 288, 221);
    list_->setColumnCount(3);
    list_->setHorizontalHeaderLabels({TR::TRName(), TR::TRKey(), QString()});
    // The hidden column holds the record number that `rowRecord` reads; a row whose cell here is
    // lost or mixed up would stand for the wrong pad.
    list_->setColumnHidden(2, true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Whole-number arithmetic: 288 * 83 / 100 is 239, and the Key column takes the remaining 49,
    // so the two always fill the 288 exactly. `resizeEvent` repeats the same sums.
    list_->setColumnWidth(0, 288 * 83 / 100);
    list_->setColumnWidth(1, 288 - 288 * 83 / 100);
    for (int c = 0; c < 3; ++c) list_->setColumnAlignmentOffset(c, 2);
    // Starts sorted by title, ascending; a negative direction means descending to `sortList`.
    list_->SortedColumn = 0;
    list_->setColumnSortDirection(0, 1);
    list_->drawStripes = true;
    // The Key column names the key ("F7"); its cell holds the key's text, as it is stored.
    list_->CellShownText = [](int, int column, const QString& text) {
        return column == 1 ? keytext::name(text) : text;
    };
    list_->DoubleClick = [this] {
        catchAll("SoundEffects.ListBox1.DoubleClick", [this] { ListBox1_DoubleClick(); });
    };
    list_->KeyDown = [this](const QString& key) {
        return catchAll(
            "SoundEffects.ListBox1.KeyDown", [&] { return ListBox1_KeyDown(key); }, false);
    };
    list_->Change = [this] {
        catchAll("SoundEffects.ListBox1.Change", [this] { ListBox1_Change(); });
    };
    list_->DropObject = [this](const QMimeData& data, Qt::DropAction) {
        catchAll("SoundEffects.ListBox1.DropObject", [&] { ListBox1_DropObject(data); });
    };
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        catchAll(
            "SoundEffects.ListBox1.HeaderPressed", [&] { return ListBox1_HeaderPressed(column); },
            false);
    });
}

// The window starts on the default item with its pads listed, and hidden; the knob takes the
// stored volume over its 256.
void SoundEffects::Open() {
    catchAll("SoundEffects.Open", [this] {
        // Centred on the main screen until a frame of its own has been saved.
        if (!QGuiApplication::screens().isEmpty()) encodedecode::MoveWindowCenter(*this, 0, false);
        encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, false);
        const QString stored = encodedecode::resRead(SettingsIds::SoundEffectVolume);
        // An empty setting leaves the knob at the 256 given by `buildControls`; a fraction is cut
        // off, so "300.7" becomes 300.
        if (!stored.isEmpty()) vol_->setValue(static_cast<int>(stored.trimmed().toDouble()));
        RebuildCatList();
        // `currentIndexChanged` fires only when the index really changes. Passing through -1 makes
        // choosing row 0 a change even if it was already current, so the pads are listed.
        category_->setCurrentIndex(-1);
        category_->setCurrentIndex(0);
        hide();
        SkinColor::AddColorReceiver(this);
    });
}

// The system's appearance: the window on the desktop's window colour (the background of its
// visual-effect view), the four labels in the default text colour.
void SoundEffects::PerformAction() {
    // This is the application's palette, not the window's own, so a colour set here earlier is not
    // read back as the system's.
    const QPalette system = QApplication::palette(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, system.color(QPalette::Window));
    setPalette(p);
    setAutoFillBackground(true);
    for (SkinColor::ZuLabelColor* l : {staticText1_, staticText2_, staticText3_, staticText4_})
        l->setTextColor(system.color(QPalette::WindowText));
    update();
}

// ---- The volume knob ----

// The pad's level: knob 256 plays the record at its own level, 512 at twice it, 0 silences.
void SoundEffects::vol_ValueChanged() {
    // Dividing by 256.0 keeps the fraction: with a record level of 100, knob 128 gives 50 and 512
    // gives 200, whereas a whole-number division would turn every setting below 256 into 0. The
    // level is that of `curPlayRec`, the pad last started.
    const Index level =
        static_cast<Index>(vol_->value() / 256.0 * library_.volumeLevel(curPlayRec, 0));
    player_.changeVolume(0, level);
}

// ---- Sorting ----

bool SoundEffects::ListBox1_HeaderPressed(int column) {
    // Only Name and Key can be sorted by; a press on another column changes nothing but still
    // answers true.
    if (column < 0 || column > 1) return true;
    // A second press on the ascending sort column turns it to descending. Any other press gives
    // ascending, so going from Name to Key and back starts Name ascending again.
    const int direction =
        list_->SortedColumn == column && list_->ColumnSortDirection(column) > 0 ? -1 : 1;
    list_->SortedColumn = column;
    list_->setColumnSortDirection(column, direction);
    sortList();
    // The rows have moved, so the record-to-row map is stale until this runs.
    rebuildListRecords();
    return true;
}

// Rows sorted by the sort column in its direction (letter case ignored, ties kept in order).
void SoundEffects::sortList() {
    // A negative `SortedColumn` falls back to the title column.
    const int column = std::max(0, list_->SortedColumn);
    const bool descending = list_->ColumnSortDirection(column) < 0;
    // The selection is remembered by record, because after the sort its row number belongs to
    // another pad.
    const Index selected = rowRecord(list_->ListIndex());
    QList<QStringList> rows;
    for (int r = 0; r < list_->RowCount(); ++r)
        rows.append({list_->Cell(r, 0), list_->Cell(r, 1), list_->Cell(r, 2)});
    // Descending swaps the test to `order > 0` rather than negating the ascending one: equal rows
    // must compare false both ways, or the sort's ordering rule is broken and ties would not stay
    // in place.
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        const int order = a[column].compare(b[column], Qt::CaseInsensitive);
        return descending ? order > 0 : order < 0;
    });
    // The list's own signals stay blocked until the function returns, while its cells are
    // rewritten one by one.
    const QSignalBlocker quiet(list_);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) list_->setCell(r, c, rows[r][c]);
    // With no row selected `selected` is 0, and no row is picked.
    for (int r = 0; r < rows.size(); ++r)
        if (selected > 0 && rowRecord(r) == selected) list_->setListIndex(r);
    list_->viewport()->update();
}

void SoundEffects::rebuildListRecords() {
    listRecords.clear();
    // Should a record stand in two rows, the later row replaces the earlier one in the map.
    for (int r = 0; r < list_->RowCount(); ++r) listRecords.insert(rowRecord(r), r);
}

SoundEffects::Index SoundEffects::rowRecord(int row) const {
    if (row < 0 || row >= list_->RowCount()) return 0;
    // A cell that holds no number reads as 0, the same answer as for a row outside the list.
    return static_cast<Index>(list_->Cell(row, 2).toDouble());
}

// ---- Showing, hiding and closing ----

void SoundEffects::ViewToggle() {
    catchAll("SoundEffects.ViewToggle", [this] {
        // The branch follows `on_`, the toggle's own state, and not the window's visibility.
        if (on_) {
            on_ = false;
            if (list_->FloatScroll) list_->FloatScroll->HideMe();
            encodedecode::fadeMe(this, true, -1);
            host_.focusMainWindow();
            return;
        }
        on_ = true;
        // The pads are read again from the library every time the window is shown.
        const int chosen = category_->currentIndex();
        // Going through -1 forces the change signal, and with it the refill, though the same
        // category is chosen again. It is done before the window fades in, so it appears with its
        // current pads.
        category_->setCurrentIndex(-1);
        category_->setCurrentIndex(chosen);
        encodedecode::MoveWindowWithAutoResetIfOffscreen(*this, true);
        encodedecode::fadeMe(this, false, -1);
        // The pad list has the keys as the window opens.
        windowkeys::takeKeys(this);
        list_->setFocus(Qt::OtherFocusReason);
        if (list_->FloatScroll) list_->FloatScroll->ShowMe();
    });
}

void SoundEffects::closeForQuit() {
    // Must come before `close()`, since `CancelClose` reads it to let the close through.
    quitting_ = true;
    catchAll("SoundEffects.Close", [this] {
        // Stores the raw knob position, 0 to 512, which `Open` reads back at the next start.
        encodedecode::resWrite(QString::number(vol_->value()), SettingsIds::SoundEffectVolume, {},
                               true);
        encodedecode::windowPositionPrefs(*this);
    });
    close();
}

// Closing only hides the window (stopping a sounding pad) until the program quits.
bool SoundEffects::CancelClose() {
    if (quitting_) return false;
    // `duration` is negative after a failed open and 0 before the first, so only a pad that did
    // open is stopped.
    if (duration > 0) play(0);
    // Asked only while `on_` is set; otherwise the toggle would show the window instead of hiding
    // it.
    if (on_) ViewToggle();
    hide();
    // True refuses the close: `closeEvent` ignores the event and the window lives on, hidden.
    return true;
}

void SoundEffects::closeEvent(QCloseEvent* event) {
    if (catchAll(
            "SoundEffects.CancelClose", [this] { return CancelClose(); }, false))
        event->ignore();
    else
        event->accept();
}

// Keys no control took give the list the focus; Escape closes the window.
void SoundEffects::keyPressEvent(QKeyEvent* event) {
    catchAll("SoundEffects.KeyDown", [&] {
        list_->setFocus(Qt::OtherFocusReason);
        // Goes through `closeEvent`, so a sounding pad is stopped as with the Close button of the
        // title bar.
        if (event->key() == Qt::Key_Escape) close();
    });
    event->accept();
}

void SoundEffects::mousePressEvent(QMouseEvent* event) {
    catchAll("SoundEffects.MouseDown", [this] {
        raise();
        list_->setFocus(Qt::MouseFocusReason);
    });
    QWidget::mousePressEvent(event);
}

// The list stretches with the height; the bottom row of controls stays at the bottom.
void SoundEffects::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // How far the height is from the 372 the controls were laid out for, negative when smaller. At
    // 472 it is 100, making the list 321 high and putting Play at 432; at the minimum of 240 it is
    // -132, giving 89 and 200.
    const int below = height() - 372;
    // The list is null until `buildList` has run, so a resize arriving earlier has nothing to lay
    // out.
    if (!list_) return;
    list_->setGeometry(1, 68, 288, std::max(20, 221 + below));
    list_->setColumnWidth(0, 288 * 83 / 100);
    list_->setColumnWidth(1, 288 - 288 * 83 / 100);
    playButt_->move(204, 332 + below);
    closeButton_->move(122, 332 + below);
    setkeybutt_->move(211, 300 + below);
    staticText4_->move(20, 326 + below);
    hotKeysEnabled_->move(19, 301 + below);
    vol_->move(20, 343 + below);
    list_->FloatScrollRefresh();
}

void SoundEffects::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; only the gain
    // gives the list the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        catchAll("SoundEffects.Activate", [this] { list_->setFocus(Qt::ActiveWindowFocusReason); });
}
