/*
 * Runs the window that saves the on-air or ambient playlist under a typed name. dialog() decides
 * which list is saved and keeps that choice in saveFromAmbient_, fills the name field and lists
 * the existing saves. Enter, a double click and the Save button lead to save_click(), which checks
 * the name, works out the target, asks about replacing and then writes. An ambient save is handed
 * to the source, while on-air rows are turned into bytes here and written through
 * PlaylistFileWriter. A refused name or a file that cannot be created leaves the window open for
 * another try; success or a failed write fades it out.
 */
#include "playlists/files/savelist1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <initializer_list>
#include <utility>

#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListModel.h"
#include "controls/ZuPushButton.h"
#include "controls/lists/SavedListNameRules.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "library/playlistfile/PlaylistNames.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "playlists/files/SavePlaylistServices.h"
#include "tools/WindowEffects.h"

namespace {

// Sixtieths of a second, for the type-ahead's one-second window.
qint64 ticks() {
    // The clock starts at the first call and is not tied to the wall clock, so a changed system
    // time cannot disturb the type-ahead. 500 ms gives 30 ticks.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed() * 60 / 1000;
}

QString withErrorNumber(const QString& text, int code) {
    return text + QStringLiteral(" (Error %1)").arg(code);
}

}  // namespace

// This text is also the key by which save_click() recognises the CSV location, so the combo box
// entry and the comparison must both take it from here.
QString savelist1::csvLocation() { return QStringLiteral("Export As CSV File..."); }

savelist1::savelist1(SavePlaylistSource& source, SavePlaylistMessages& messages, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      source_(source),
      messages_(messages) {
    setObjectName(QStringLiteral("savelist1"));
    setWindowTitle(TR::TRSavePlaylist());
    resize(450, 312);
    setMinimumSize(450, 212);
    setMaximumSize(650, 32000);
    createControls();
    hide();
    // From 10.14 on the list takes the system's colours; the colours follow the theme from now
    // on, the first time at once.
    if (encodedecode::macOSVersion() >= 10.14) files_->useSystemColors = true;
    SkinColor::AddColorReceiver(this);
}

// Unregistering keeps the colour notifier from calling a window that no longer exists.
savelist1::~savelist1() { SkinColor::RemoveColorReceiver(this); }

namespace {

// Gives the widget's palette these colours, the other roles left as they are.
void recolour(QWidget& widget,
              std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours) {
    QPalette palette = widget.palette();
    for (const auto& [role, colour] : colours) palette.setColor(role, colour);
    widget.setPalette(palette);
}

// A 1-pixel outline around `inner`, drawn by the frame: the control inside draws none.
QFrame* framed(QWidget* inner, const char* name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    auto* layout = new QGridLayout(frame);
    // The one-pixel margin keeps the inner control off the frame's line, which would otherwise be
    // covered.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(inner);
    return frame;
}

}  // namespace

void savelist1::createControls() {
    listname_ = new myEditField(this);
    listname_->setObjectName(QStringLiteral("listname"));
    listname_->setFrame(false);
    savelocation_ = new QComboBox(this);
    savelocation_->setObjectName(QStringLiteral("savelocation"));
    // There is no Music app on Linux: the own folder and the CSV export are the locations.
    savelocation_->addItems({TR::TRKelvaraPlaylists(), csvLocation()});
    // The destination list: one column, no header, one row at a time, in the lower bar colour.
    files_ = new ZuListBox(this);
    files_->setObjectName(QStringLiteral("files"));
    files_->setColumnCount(1);
    files_->setHasHeading(false);
    files_->useLowBarColor = true;
    files_->setColumnAlignmentOffset(0, kNameIndent);
    listnameborder_ = framed(listname_, "listnameborder", this);
    filesborder_ = framed(files_, "filesborder", this);
    saveall_ = new QCheckBox(this);
    saveall_->setObjectName(QStringLiteral("saveall"));
    saveallCaption_ = new QLabel(TR::TRIncludeTracksAlreadyPlayed(), this);
    saveallCaption_->setObjectName(QStringLiteral("StaticText3"));
    save_ = new ZuPushButton(TR::TRSave(), this);
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);
    save_->setEnabled(false);
    cancel_ = new ZuPushButton(TR::TRCancel(), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    for (ZuPushButton* b : {save_, cancel_}) {
        // Without focus the buttons stay out of the tab order, and a click on them leaves the
        // keyboard in the name field or the list.
        b->setFocusPolicy(Qt::NoFocus);
        b->setBold(true);
    }
    saveAs_ = new QLabel(TR::TRSaveAs_col(), this);
    saveAs_->setObjectName(QStringLiteral("StaticText1"));
    where_ = new QLabel(TR::TRWhere_col(), this);
    where_->setObjectName(QStringLiteral("StaticText2"));
    saveAs_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    where_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* grid = new QGridLayout(this);
    grid->addWidget(saveAs_, 0, 0);
    grid->addWidget(listnameborder_, 0, 1, 1, 4);
    grid->addWidget(where_, 1, 0);
    grid->addWidget(savelocation_, 1, 1);
    grid->addWidget(filesborder_, 2, 0, 1, 5);
    grid->addWidget(saveall_, 3, 0, Qt::AlignRight);
    grid->addWidget(saveallCaption_, 3, 1, 1, 2);
    grid->addWidget(cancel_, 3, 3);
    grid->addWidget(save_, 3, 4);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    setTabOrder(listname_, savelocation_);
    setTabOrder(savelocation_, files_);
    setTabOrder(files_, saveall_);

    // The stored choice is set before the toggled signal is connected, so restoring it does not
    // write the setting back. Any stored value other than "1" leaves the box clear.
    saveall_->setChecked(encodedecode::resRead(SettingsIds::SaveAllPanes) == QLatin1String("1"));
    connect(listname_, &QLineEdit::textChanged, this,
            [this] { catchAll("savelist1.listname.TextChange", [&] { listname_TextChange(); }); });
    connect(savelocation_, &QComboBox::currentIndexChanged, this, [this](int index) {
        catchAll("savelist1.savelocation.Change", [&] {
            // Choosing the CSV export leaves the list as it is; just the playlists location reads
            // the folder again.
            if (index == 0) displaysaves();
        });
    });
    connect(saveall_, &QCheckBox::toggled, this,
            [this] { catchAll("savelist1.saveall.Action", [&] { saveall_Action(); }); });
    connect(save_, &ZuPushButton::MouseUp, this,
            [this](int, int) { catchAll("savelist1.save.MouseUp", [&] { save_click(false); }); });
    connect(cancel_, &ZuPushButton::MouseUp, this,
            [this](int, int) { catchAll("savelist1.cancel.MouseUp", [&] { CancelClick(); }); });
    files_->DoubleClick = [this] {
        catchAll("savelist1.files.DoubleClick", [&] { files_DoubleClick(); });
    };
    // The filter sees key presses before the field and the list do, which lets Enter save and
    // letters drive the type-ahead.
    listname_->installEventFilter(this);
    files_->installEventFilter(this);
}

// Opens the window, or does nothing when the gate refuses or there is nothing to save. The source
// is chosen anew at each opening, so a location locked for an ambient save is released at the next
// on-air one.
void savelist1::dialog() {
    catchAll("savelist1.dialog", [&] {
        if (!source_.adminAllows()) return;
        if (source_.ambientShown()) {
            // The ambient video playlist shown in the playlist's place is the one saved, as a
            // playlist of the program's own only.
            if (source_.ambientRowCount() < 1) return;
            saveFromAmbient_ = true;
            savelocation_->setCurrentIndex(0);
            savelocation_->setEnabled(false);
        } else {
            ZuListModel* rows = source_.playlistRows();
            // At least one row must wait after the cue point, even if the box for played tracks is
            // ticked.
            if (!rows || rows->cueCount() < 1) return;
            saveFromAmbient_ = false;
            savelocation_->setEnabled(true);
        }
        const QString name = source_.paneName();
        // A hidden playlist's name is not offered; the field then keeps the text it had.
        if (!name.startsWith(u'.')) {
            listname_->setText(name);
            listname_->setCursorPosition(static_cast<int>(listname_->text().size()));
            listname_->deselect();
        }
        // Half the window's size is taken from the screen's centre: a 450 by 312 window on a free
        // area of 1920 by 1080 at the origin moves to 735, 384.
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        encodedecode::fadeMe(this, false);
        raise();
        // Shown again after a close, it takes the keys as it did the first time.
        activateWindow();
        listname_->setFocus();
        displaysaves();
    });
}

void savelist1::displaysaves() {
    catchAll("savelist1.displaysaves", [&] {
        // Changing the index emits the signal whose handler calls this method again. That inner
        // call finds index 0 and fills the list, so the rows must be deleted after this line, or
        // they would appear twice.
        if (savelocation_->currentIndex() != 0) savelocation_->setCurrentIndex(0);
        files_->DeleteAllRows();
        files_->setColumnAlignmentOffset(0, kNameIndent);
        const QString folder = source_.playlistsFolder();
        // Without a folder the list stays empty; the old rows are already gone by then.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
        QStringList names;
        for (const QFileInfo& e : entries) {
            const QString n = e.fileName();
            // Dot files are dropped by name because the listing asks for hidden files too.
            // "Icon\r" is the file in which macOS keeps a folder's custom icon.
            if (n.startsWith(u'.') || n == QLatin1String("Icon\r")) continue;
            names << PlaylistNames::displayNameFor(n);
        }
        // Sorting follows the conversion, so the order is that of the names as shown. The second
        // pass of files_KeyDown() relies on this case-insensitive order.
        names.sort(Qt::CaseInsensitive);
        for (const QString& name : names) files_->AddRow({name});
        files_->setScrollPosition(0);
        // fadeAway() hides the floating bar, so each filling places it over the list and shows it
        // again, once the rows are in and the scroll position is back at the top.
        if (files_->FloatScroll) {
            files_->FloatScroll->MoveUpdate(*files_);
            files_->FloatScrollRefresh();
            files_->FloatScroll->ShowMe();
        }
    });
}

namespace {
encodedecode::DialogService& waitSheet() { return Seam<encodedecode::DialogService>::get(); }
}  // namespace

void savelist1::CancelClick() { fadeAway(); }

// The list's floating bar goes first, then the window fades out.
void savelist1::fadeAway() {
    if (files_->FloatScroll) files_->FloatScroll->hide();
    encodedecode::fadeMe(this, true);
}

// Recolours the window for the current theme. It starts from the application's palette, not the
// window's own, because the latter may still carry colours from an earlier call.
void savelist1::PerformAction() {
    if (!listname_) return;  // registered before the controls exist
    // The labels and the typed text in the platform's own colours.
    const QPalette system = QApplication::palette(this);
    const QColor label = system.color(QPalette::WindowText), text = system.color(QPalette::Text);
    QColor field, edge, fill;
    if (encodedecode::macOSVersion() >= 10.14) {
        // The text field's own background, and the system's frame colours; the window keeps
        // the desktop's.
        field = fill = system.color(QPalette::Base);
        edge = system.color(QPalette::Mid);
    } else {
        recolour(*this, {{QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBarColor())}});
        setAutoFillBackground(true);
        field = fill = SkinColor::toQColor(SkinColor::ListBarColorLow());
        edge = SkinColor::toQColor(SkinColor::GlobalBorderColor());
    }
    for (QLabel* l : {saveAs_, where_, saveallCaption_})
        recolour(*l, {{QPalette::WindowText, label}});
    recolour(*listname_, {{QPalette::Text, text}, {QPalette::Base, field}});
    for (QFrame* frame : {listnameborder_, filesborder_})
        recolour(*frame, {{QPalette::WindowText, edge}, {QPalette::Window, fill}});
    update();
}

void savelist1::listname_TextChange() {
    QString text = listname_->text();
    // This comes before the early return, so that ordinary typing also switches the Save button.
    save_->setEnabled(!text.isEmpty());
    if (!text.contains(u':') && text.size() <= kMaxNameLength) return;
    // The caret is read before setText(), which moves it to the end. A colon becomes one dash, so
    // the position still fits; after a truncation it is held to the shorter text.
    const int caret = listname_->cursorPosition();
    text.replace(u':', u'-');
    text.truncate(kMaxNameLength);
    // Blocked signals keep the corrected text from calling this handler again.
    const QSignalBlocker quiet(listname_);
    listname_->setText(text);
    listname_->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
}

// Adds the key to the letters typed so far and selects the best row for them. Returns false when
// no row fits, which lets the list handle the key itself; the old selection is cleared by then.
bool savelist1::files_KeyDown(const QString& key) {
    // More than 60 ticks, one second, after the previous key the search starts afresh. Each key
    // renews that second.
    if (ticks() > jumpMatchClear_) jumpMatch_.clear();
    jumpMatchClear_ = ticks() + 60;
    jumpMatch_ += key;
    files_->clearSelection();
    const int n = static_cast<int>(jumpMatch_.size());
    // The first pass wants a row that begins with the typed letters, the second takes the first
    // row sorting at or after them. With Blues, Jazz and Rock, "r" finds Rock, "d" falls to Jazz,
    // and "z" finds nothing.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < files_->RowCount(); ++row) {
            const QString head = files_->Cell(row, 0).left(n);
            const int order = head.compare(jumpMatch_, Qt::CaseInsensitive);
            if (pass == 0 ? order == 0 : order >= 0) {
                files_->setListIndex(row);
                return true;
            }
        }
    }
    return false;
}

void savelist1::files_DoubleClick() {
    const int row = files_->ListIndex();
    if (row < 0) return;
    // Setting the text runs listname_TextChange() at once, so save_click() reads the name already
    // corrected. The usual replace question still applies.
    listname_->setText(files_->Cell(row, 0));
    save_click(false);
}

void savelist1::saveall_Action() {
    encodedecode::resWrite(saveall_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::SaveAllPanes, QFileInfo(), true);
}

// Returning true consumes the key, so the field or list does not see it; false passes it on.
bool savelist1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    return catchAll("savelist1.KeyDown", [&] {
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (watched == listname_ || watched == files_)) {
            save_click(false);
            return true;
        }
        if (watched == listname_ && key->key() == Qt::Key_Escape) {
            CancelClick();
            return true;
        }
        // Codes below 32, such as Tab and Backspace, are not search letters, and Control
        // combinations are left for shortcuts.
        if (watched == files_ && !key->text().isEmpty() && key->text().at(0).unicode() >= 32 &&
            !(key->modifiers() & Qt::ControlModifier)) {
            return files_KeyDown(key->text());
        }
        return false;
    });
}

// Handles the keys that the focused control left unused and Qt passed up to the window. On macOS
// Qt reports Command as ControlModifier, so Command-period cancels there.
void savelist1::keyPressEvent(QKeyEvent* event) {
    catchAll("savelist1.KeyDown", [&] {
        const bool period =
            event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
        if (event->key() == Qt::Key_Escape || period) {
            CancelClick();
        } else {
            QWidget::keyPressEvent(event);
        }
    });
}

std::vector<PlaylistFileWriter::Index> savelist1::rowsToSave() const {
    std::vector<PlaylistFileWriter::Index> rows;
    const ZuListModel* list = source_.playlistRows();
    if (!list) return rows;
    // With cueOffset 3 and five rows, an unticked box saves rows 4 and 5, a ticked one rows 1 to
    // 5. The lower limit in the loop keeps a negative cue offset from reaching below row 1.
    const int first = saveall_->isChecked() ? 1 : list->cueOffset + 1;
    for (int row = std::max(first, 1); row <= list->listCount; ++row) {
        rows.push_back(list->recordAt(row));
    }
    return rows;
}

// Shows the reason for a refusal itself, so the caller just stops on false.
bool savelist1::checkName(const QString& name, const QString& folder, bool csv) {
    if (name.isEmpty()) {
        messages_.sheet(this, TR::TRPleaseEnterAFilename_(), false);
        return false;
    }
    // A CSV export goes to a folder the operator picks, where any name is a file like others.
    if (csv) return true;
    // An empty refusal means the name is accepted; otherwise the text is ready to show.
    if (const QString refusal = savedlists::nameRefusal(folder, name); !refusal.isEmpty()) {
        messages_.sheet(this, refusal, true);
        return false;
    }
    return true;
}

// Nothing is written until the name, the target and the replace question are settled, and each of
// these can stop the save with the window still open. Passing true skips the question and
// overwrites an existing file.
void savelist1::save_click(bool replaceWithoutAsking) {
    catchAll("savelist1.save_click", [&] {
        const bool csv = savelocation_->currentText() == csvLocation();
        const QString name = listname_->text();
        const QString folder = source_.playlistsFolder();
        if (!checkName(name, folder, csv)) return;
        QString target;
        if (csv) {
            const QString suggested =
                name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? name : name + ".csv";
            target = messages_.csvFileName(this, suggested);
            if (target.isEmpty()) return;
            // "Mix" picked in the dialog becomes "Mix.csv". The suffix is added before the
            // existence test, so the test looks at the file that will be written.
            if (!target.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) target += ".csv";
        } else if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            target = QDir(folder).filePath(PlaylistNames::fileNameFor(name));
        }
        // Reached with an empty target just for an own playlist whose folder is unknown or absent;
        // a cancelled CSV dialog has already returned.
        if (target.isEmpty()) {
            messages_.sheet(this, TR::TRCouldNotSaveTheFileBecauseOfAnError_(), true);
            return;
        }
        // The question stands last in the condition, so it is put when the file exists and
        // confirmations are on. For a CSV it shows the chosen file's name, which may differ from
        // the name field.
        if (!replaceWithoutAsking && QFileInfo::exists(target) && !source_.noDialogs() &&
            !messages_.askReplace(this, csv ? QFileInfo(target).fileName() : name)) {
            return;
        }
        // dialog() fixed the location to the playlists folder for this case, so the bare file name
        // is enough. The steps below, afterSave() among them, are not run for an ambient save.
        if (saveFromAmbient_) {
            saveAmbient(QFileInfo(target).fileName());
            return;
        }
        const std::vector<PlaylistFileWriter::Index> rows = rowsToSave();
        // Both formats are built completely in memory before the target is touched. The CSV also
        // receives the playlist's name and the current date.
        const QByteArray bytes = csv ? PlaylistFileWriter::csvBytes(zuDbMod::zuData(), rows, csv_,
                                                                    name, platform::currentDate())
                                     : PlaylistFileWriter::ownFileBytes(zuDbMod::zuData(), rows);
        const PlaylistSaveResult result = PlaylistFileWriter::saveWhole(target, bytes);
        using F = PlaylistSaveResult::Failure;
        switch (result.failure) {
            // The two creation failures return before fadeAway(), so the typed name is kept and
            // the operator can try another. They differ in the message: an existing file could not
            // be replaced, or a new one could not be made.
            case F::CannotCreateExisting:
                messages_.sheet(
                    this,
                    withErrorNumber(TR::TRCouldNotReplaceTheFileBecauseItIsBusyOrLocked_(),
                                    result.errorCode),
                    true);
                return;
            case F::CannotCreate:
                messages_.sheet(this,
                                withErrorNumber(TR::TRCouldNotSaveTheFileBecauseOfAnError_() +
                                                    u' ' + result.message,
                                                result.errorCode),
                                true);
                return;
            case F::WriteFailed:
                // Here the window goes before the message, which is why a box is used and not a
                // sheet attached to it. The wait sheet must be hidden again on this path too, as
                // it returns early.
                fadeAway();
                waitSheet().showme(false);
                messages_.box(withErrorNumber(
                    QStringLiteral("There was an error writing to the playlist file."),
                    result.errorCode));
                waitSheet().hideme();
                return;
            case F::None:
                break;
        }
        fadeAway();
        waitSheet().showme(false);
        // Type and creator are set after the write, when the file exists under its final name.
        encodedecode::MacType(QFileInfo(target), QStringLiteral("TEXT"));
        encodedecode::MacCreator(QFileInfo(target), QStringLiteral("ttxt"));
        afterSave(name, !csv);
        waitSheet().hideme();
    });
}

// The ambient list writes itself; a failure is told, never passed over as a save.
void savelist1::saveAmbient(const QString& fileName) {
    // The window fades before the outcome is known, so a failure is told in a free-standing box.
    fadeAway();
    if (!source_.saveAmbient(fileName)) messages_.box(TR::TRCouldNotSaveTheFileBecauseOfAnError_());
}

void savelist1::afterSave(const QString& name, bool ownFile) {
    // A CSV export leaves the pane's name alone, as the pane still shows the same playlist. The
    // change notice goes out in both cases, after the name is set.
    if (ownFile) source_.setPaneName(name);
    source_.playlistsChanged(name);
}
