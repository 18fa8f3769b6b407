/*
 * Turns a stored text mask into check boxes and the boxes back into the mask, passing each choice
 * on to the main window's buttons. The mask is read once, when the instance is built; after that
 * the boxes hold the state, and updateButtons pushes it out and saves it, called by the timer
 * while the dialog is open and by OK. Positions count from 1 in the table, in the public methods
 * and towards the main window, but from 0 in the mask and the arrays.
 */
#include "tools/HideButtonsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_settings.h"

namespace hidebuttons {

// digitValue gives -1 for a character that is no digit, so it counts as shown just like 0. For
// example "01x" hides position 2 and shows 1, 3 and all those after it.
Shown parseMask(const QString& mask) {
    Shown shown;
    shown.fill(true);
    for (int i = 0; i < kPositions && i < mask.size(); ++i) {
        const int digit = mask[i].digitValue();
        shown[static_cast<std::size_t>(i)] = digit <= 0;
    }
    return shown;
}

// The reserved position is written as 1 whatever the array says, so the text has the same length
// and the same character there each time.
QString writeMask(const Shown& shown) {
    QString mask;
    for (int i = 0; i < kPositions; ++i)
        mask += (i + 1 != kReserved && shown[static_cast<std::size_t>(i)]) ? u'0' : u'1';
    return mask;
}

}  // namespace hidebuttons

namespace {

// A box of the dialog: its mask position, caption and grid cell (column and row, from 1).
struct Box {
    int position;
    QString (*caption)(const QString&);
    int column;
    int row;
};

// The order of the rows is also the Tab order, apart from positions 25 and 26. A position must be
// unique and within 1 to 26, since it picks the slot in checks_.
const Box kBoxes[] = {
    {1, TR::TRCategory, 1, 1},     {13, TR::TRPlaylists, 1, 2},  {2, TR::TRHotKeys, 1, 3},
    {3, TR::TRRequests, 1, 4},     {4, TR::TRNoteRequest, 1, 5}, {5, TR::TRPreview, 1, 6},
    {6, TR::TREdit, 1, 7},         {8, TR::TRImport, 1, 8},      {9, TR::TRSettings, 1, 9},
    {10, TR::TRAutoSeg, 2, 1},     {17, TR::TREvents, 2, 2},     {25, TR::TRRules, 2, 3},
    {11, TR::TRMixer, 2, 4},       {12, TR::TRLog, 2, 5},        {14, TR::TRSave, 2, 6},
    {15, TR::TRClear, 2, 7},       {16, TR::TRRandom, 2, 8},     {18, TR::TRAmbient, 2, 9},
    {19, TR::TRCuePosition, 3, 1}, {24, TR::TRBreak, 3, 2},      {20, TR::TRSkip, 3, 3},
    {21, TR::TRLoop, 3, 4},        {22, TR::TRMicOn_Off, 3, 5},  {23, TR::TRVolume, 3, 6},
    {26, TR::TRAddAll, 3, 7},
};

}  // namespace

namespace {

// Kept for the whole run, hidden between uses.
QPointer<HideButtonsDialog>& theDialog() {
    static QPointer<HideButtonsDialog> dialog;
    return dialog;
}

}  // namespace

HideButtonsDialog& HideButtonsDialog::instance() {
    if (!theDialog()) theDialog() = new HideButtonsDialog;
    return *theDialog();
}

// Deleting empties the QPointer, so a later instance() builds a new dialog; without an instance
// this does nothing.
void HideButtonsDialog::discard() { delete theDialog().data(); }

HideButtonsDialog::HideButtonsDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("HideButtonsDialog"));
    setWindowTitle(TR::TRHideInterfaceButtons());
    setFixedSize(399, 377);
    buildControls();
    catchAll("HideButtonsDialog.Open", [this] { loadMask(); });
}

void HideButtonsDialog::buildControls() {
    auto* text = new QLabel(TR::TRSelectTheButtonsYouWant(), this);
    text->setGeometry(20, 14, 359, 52);
    text->setWordWrap(true);
    static const int kColumnLeft[] = {20, 143, 266};
    for (const Box& box : kBoxes) {
        auto* check = new QCheckBox(box.caption(QString()), this);
        // Rules, at column 2 and row 3, lands at x 143 and y 78 + 28 * 2 = 134.
        check->setGeometry(kColumnLeft[box.column - 1], 78 + 28 * (box.row - 1), 112, 20);
        // No table row has the reserved position, so its slot stays null and code that walks the
        // slots has to test for that.
        checks_[static_cast<std::size_t>(box.position - 1)] = check;
    }
    ok_ = new QPushButton(TR::TROK(), this);
    ok_->setGeometry(299, 337, 80, 20);
    ok_->setDefault(true);
    // Tab runs down the columns, Rules and Add All last, after OK.
    QCheckBox* rules = check(25);
    QCheckBox* addAll = check(26);
    QWidget* previous = nullptr;
    for (const Box& box : kBoxes) {
        QCheckBox* current = check(box.position);
        // These two are left out of the chain here and joined after OK below.
        if (current == rules || current == addAll) continue;
        if (previous) setTabOrder(previous, current);
        previous = current;
    }
    setTabOrder(previous, ok_);
    setTabOrder(ok_, rules);
    setTabOrder(rules, addAll);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { updateButtons(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        catchAll("HideButtonsDialog.OKbutt.Action", [this] {
            // Takes in a box changed since the last timer tick, because the timer stops once the
            // dialog has closed.
            updateButtons();
            accept();
        });
    });
}

void HideButtonsDialog::loadMask() {
    const hidebuttons::Shown shown =
        hidebuttons::parseMask(encodedecode::resRead(SettingsIds::HiddenButtonsMask));
    for (int i = 0; i < hidebuttons::kPositions; ++i)
        if (QCheckBox* box = checks_[static_cast<std::size_t>(i)])
            box->setChecked(shown[static_cast<std::size_t>(i)]);
}

QCheckBox* HideButtonsDialog::check(int position) const {
    if (position < 1 || position > hidebuttons::kPositions) return nullptr;
    return checks_[static_cast<std::size_t>(position - 1)];
}

bool HideButtonsDialog::boxOn(int position) const {
    const QCheckBox* box = check(position);
    return box && box->isChecked();
}

// The reserved position has no box, so it may show only while hiding is off.
bool HideButtonsDialog::mayShow(int position) const {
    return !Seam<hidebuttons::InterfaceButtons>::get().hidingOn() || boxOn(position);
}

void HideButtonsDialog::updateButtons() {
    catchAll("HideButtonsDialog.updateButtons", [this] {
        hidebuttons::InterfaceButtons& buttons = Seam<hidebuttons::InterfaceButtons>::get();
        const bool hidingOff = !buttons.hidingOn();
        hidebuttons::Shown shown;
        for (int i = 0; i < hidebuttons::kPositions; ++i) {
            const QCheckBox* box = checks_[static_cast<std::size_t>(i)];
            shown[static_cast<std::size_t>(i)] = box && box->isChecked();
            // While hiding is off a button is shown even if its box is not checked, yet the mask
            // still records the box. With box 13 off, the button stays visible now and goes once
            // hiding is turned on and the boxes are applied again.
            if (box) buttons.setShown(i + 1, shown[static_cast<std::size_t>(i)] || hidingOff);
        }
        // Called once after the whole loop, so the layout is redone for the final set of buttons
        // and not for each one.
        buttons.buttonsChanged();
        encodedecode::resWrite(hidebuttons::writeMask(shown), SettingsIds::HiddenButtonsMask, {},
                               true);
    });
}

void HideButtonsDialog::showDialog(QWidget* parent) {
    catchAll("HideButtonsDialog.showDialog", [&] {
        if (parent) move(parent->geometry().center() - rect().center());
        // Must start before exec, which returns only when the dialog closes; its own event loop
        // delivers the ticks meanwhile.
        timer_->start();
        exec();
    });
    // Also after a failure: the timer never keeps running once the dialog is gone.
    timer_->stop();
}
