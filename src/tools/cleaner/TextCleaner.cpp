/*
 * Builds the cleaner's modal window, turns its controls into one set of options and drives the
 * cleaning of the library. The buttons don't start the work themselves: Process, once confirmed,
 * and Cancel set `go` and hide the window, which ends exec() in dialog(), and dialog() then calls
 * processTracks if `go` is true. That run reads the controls once, shows the shared wait window
 * and hands cleanLibrary a callback that refreshes the percentage and answers whether to go on.
 * The controls must therefore outlive the modal phase.
 */
#include "tools/cleaner/TextCleaner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <utility>

#include "controls/CancelKeys.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/wait1.h"

namespace {

// Positions between two refreshes of the percentage. A library of fewer than 100 tracks never
// reaches one, though the Cancel test still runs at each position.
constexpr int kProgressStep = 100;

// Position 100 of 250 gives "40%". The count must not be zero; cleanLibrary keeps to that, as it
// asks its callback only while the position is within the count.
QString percentText(zuDbData::Index position, zuDbData::Index count) {
    return QString::number(qRound(100.0 * double(position) / double(count))) + QLatin1Char('%');
}

// The wait window's step at each position: progress every hundredth, a main-loop pass, and
// the Cancel test (which lets pending events run).
bool waitStep(wait1& wait, zuDbData::Index position, zuDbData::Index count) {
    if (position % kProgressStep == 0) {
        wait.updateProgress(percentText(position, count));
        Seam<LibraryToolsHost>::get().mainloop();
    }
    // The answer is turned round: a pressed Cancel gives false, which cleanLibrary takes as the
    // order to stop before this position.
    return !wait.cancelPressed(true);
}

}  // namespace

TextCleaner::TextCleaner(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TR::TRLibraryTextCleaner());
    // Asking for the title hint alone leaves out the title bar's close button, so the window is
    // left through its buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(320, 457);
    // Has to exist before the first addCheck or addRadio, which append to it; the order of the
    // calls below is the order of the rows on screen.
    rows_ = new QVBoxLayout(this);
    changeCase_ = addCheck(TR::TRChangeAllTextTo_col(), false);
    auto* cases = new QButtonGroup(this);
    titlecase_ = addRadio(TR::TRTitlecase(), true);
    lowercase_ = addRadio(TR::TRlowercase(), false);
    uppercase_ = addRadio(TR::TRUPPERCASE(), false);
    for (QRadioButton* b : {titlecase_, lowercase_, uppercase_}) cases->addButton(b);
    entities_ = addCheck(TR::TRConvert_apos_and_amp_to_and_(), true);
    fileExtensions_ = addCheck(TR::TRRemoveFileExtensions(), true);
    trackNumbers_ = addCheck(TR::TRRemoveTrackNumbers(), true);
    junkYears_ = addCheck(TR::TRRemoveJunkYears_1000_(), true);
    trim_ = addCheck(TR::TRTrimAllExtraSpaces(), false);
    andToAmp_ = addCheck(TR::TRChangeAndTo_IfNotTheFirstWord_(), false);
    featToAmp_ = addCheck(TR::TRChange_feat_and_f_to_(), false);
    leadingThe_ = addCheck(TR::TRRemove_The_ifTheFirstWord_(), false);
    leadingParen_ = addCheck(TR::TRRemove_IfTheFirstCharacter_(), false);
    lastFirst_ = addCheck(
        QStringLiteral("Convert \u201CLast, First\u201D artists to \u201CFirst Last\u201D"), false);
    lastFirst_->setToolTip(
        QStringLiteral("This maintains proper sort order, using the 'Artist Last' field."));
    rows_->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(TR::TRCancel(), this);
    process_ = new QPushButton(TR::TRProcess(), this);
    for (QPushButton* b : {cancel_, process_}) {
        // Push buttons in a dialog are auto-default, so without this Enter could press one of
        // them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    rows_->addLayout(buttons);
    // Comes after the last control is made, because it dereferences each pointer.
    nameControls();

    // Called once by hand, since `toggled` reports only changes: the box starts unchecked, so the
    // three case choices start disabled, with title case already selected.
    ChangeCase_Action();
    connect(changeCase_, &QCheckBox::toggled, this,
            [this] { catchAll("TextCleaner.ChangeCase", [this] { ChangeCase_Action(); }); });
    connect(process_, &QPushButton::clicked, this,
            [this] { catchAll("TextCleaner.Process", [this] { Process_Action(); }); });
    connect(cancel_, &QPushButton::clicked, this,
            [this] { catchAll("TextCleaner.Cancel", [this] { Cancel_Action(); }); });
}

// The object names equal the names of the class's accessors, spelling included, so a lookup by
// name and a call of the accessor reach the same control.
void TextCleaner::nameControls() {
    const std::pair<QWidget*, const char*> names[] = {{changeCase_, "ChangeCase"},
                                                      {titlecase_, "ChangeCaseTitlecase"},
                                                      {lowercase_, "ChangeCaseLowercase"},
                                                      {uppercase_, "ChangeCaseUppercase"},
                                                      {entities_, "ConvertAposAmpTags"},
                                                      {fileExtensions_, "RemoveFileExtentions"},
                                                      {trackNumbers_, "RemoveTrackNumbers"},
                                                      {junkYears_, "RemoveJunkYears"},
                                                      {trim_, "TrimExtraSpaces"},
                                                      {andToAmp_, "ChangeAndToAmp"},
                                                      {featToAmp_, "ChangeFeatToAmp"},
                                                      {leadingThe_, "RemoveTheIfFirstWord"},
                                                      {leadingParen_, "RemoveParenIfFirstChar"},
                                                      {lastFirst_, "ConvertArtistLastFirst"},
                                                      {cancel_, "Cancel"},
                                                      {process_, "Process"}};
    setObjectName(QStringLiteral("TextCleaner"));
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));
}

// Appends one row to rows_. The dialog is the parent and deletes the box; the returned pointer is
// only for access.
QCheckBox* TextCleaner::addCheck(const QString& text, bool on, int indent) {
    // The stored captions double a literal "&", as a button's text wants it to show one.
    auto* box = new QCheckBox(text, this);
    box->setChecked(on);
    box->setContentsMargins(indent, 0, 0, 0);
    rows_->addWidget(box);
    return box;
}

QRadioButton* TextCleaner::addRadio(const QString& text, bool on) {
    auto* button = new QRadioButton(text, this);
    button->setChecked(on);
    auto* row = new QHBoxLayout;
    // Sets the case choices in from the left edge, under the check box that enables them.
    row->addSpacing(20);
    row->addWidget(button);
    rows_->addLayout(row);
    return button;
}

// Takes a snapshot: later clicks don't alter the returned value. The case choice is filled in even
// when changeCase is off, and processText ignores it then.
textcleaning::Options TextCleaner::options() const {
    textcleaning::Options o;
    o.changeCase = changeCase_->isChecked();
    // The three buttons exclude one another, so at most one of these tests assigns and their order
    // doesn't matter.
    if (titlecase_->isChecked()) o.caseChange = textcleaning::CaseChange::Titlecase;
    if (lowercase_->isChecked()) o.caseChange = textcleaning::CaseChange::Lowercase;
    if (uppercase_->isChecked()) o.caseChange = textcleaning::CaseChange::Uppercase;
    o.convertEntities = entities_->isChecked();
    o.removeFileExtensions = fileExtensions_->isChecked();
    o.removeTrackNumbers = trackNumbers_->isChecked();
    o.changeAndToAmp = andToAmp_->isChecked();
    o.changeFeatToAmp = featToAmp_->isChecked();
    o.removeLeadingThe = leadingThe_->isChecked();
    o.removeLeadingParen = leadingParen_->isChecked();
    o.trimSpaces = trim_->isChecked();
    o.artistLastFirst = lastFirst_->isChecked();
    o.removeJunkYears = junkYears_->isChecked();
    return o;
}

// Only enables or disables. The selected case stays selected, so unchecking and checking the box
// again brings back the earlier choice.
void TextCleaner::ChangeCase_Action() {
    const bool on = changeCase_->isChecked();
    for (QRadioButton* b : {lowercase_, titlecase_, uppercase_}) b->setEnabled(on);
}

// Asked whatever options are on, also when none is.
void TextCleaner::Process_Action() {
    const QString message =
        TR::TRAreYouSureYouWantToContinue_() + u' ' + TR::TRThisCanNotBeUndone_();
    // A refusal leaves the window open with its choices, and `go` as it was.
    if (!Seam<encodedecode::DialogService>::get().cautionSheet(this, message, true)) return;
    go = true;
    hide();
}

void TextCleaner::Cancel_Action() {
    go = false;
    hide();
}

// Ctrl+. presses Cancel as Escape does.
void TextCleaner::keyPressEvent(QKeyEvent* event) {
    if (cancelkeys::cancels(*event)) {
        // Goes through the button, so a key and a mouse click share the path to Cancel_Action.
        // Keys that don't cancel are left to QDialog.
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The library is changed in memory only; its ordinary saving writes the new texts. The
// finishing steps run however the walk ended, a Cancel included.
void TextCleaner::processTracks() {
    catchAll("TextCleaner.processTracks", [this] {
        // With no library there is nothing to walk, and the wait window isn't shown either.
        if (!zuDbMod::hasZuData()) return;
        zuDb& db = zuDbMod::zuData();
        wait1& wait = wait1::instance();
        // Shown before the guard below is made, so the guard's hideme always has a shown window to
        // match.
        wait.ShowMeWithCancel();
        // On every way out, a failure in the run included: the wait window goes, and the
        // tracks cleaned so far are saved with the library.
        const auto finish = qScopeGuard([&wait, &db] {
            wait.hideme();
            db.libraryChanged(true);
        });
        // options() is evaluated once, before the walk begins, so each track is cleaned under the
        // same choices. The callback borrows the wait window by reference and is used only during
        // this call.
        textcleaning::cleanLibrary(db, options(), [&wait](zuDbData::Index p, zuDbData::Index n) {
            return waitStep(wait, p, n);
        });
    });
    // Stands outside the block above, so it follows the guard's finishing steps and also runs when
    // no library was loaded.
    Seam<LibraryToolsHost>::get().redrawTrackLists();
}

void TextCleaner::dialog() {
    // Cleared first, so that a confirmation from an earlier showing of the same window can't start
    // a run when this one ends some other way.
    go = false;
    exec();
    // The cleaner is already hidden here, so the wait window doesn't appear behind a modal dialog.
    if (go) processTracks();
    close();
}

void TextCleaner::openAndRun() {
    // A local object that lives until dialog() returns, which covers the run as well:
    // processTracks still reads the check boxes after the window is hidden.
    TextCleaner window;
    window.dialog();
}
