/*
 * Runs a modal window that turns a typed or double-clicked name into the path to save to. dialog
 * builds a fresh window for each call, fills the list and the name field, and blocks in exec until
 * the window is hidden. The Save button, Return and a double-click all end in save_click, which
 * lets targetFor choose the file, applies the name rules, asks about replacing, and only then sets
 * saveFile. Every other way of closing leaves saveFile empty, which is how the caller learns of a
 * cancel.
 */
#include "controls/lists/listsSave.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "controls/lists/ListDialogMessages.h"
#include "controls/lists/ListDialogsHost.h"
#include "controls/lists/SavedListNameRules.h"
#include "controls/myEditField.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/playlistfile/PlaylistNames.h"

namespace savedlists {

namespace {

constexpr int kMaxName = 250;

// Static because the window lives for one call only; the prefix and its deadline carry over to the
// next window. The chooser has its own state.
SavedListDialog::TypeAhead& typeAheadState() {
    static SavedListDialog::TypeAhead state;
    return state;
}

std::function<void(listsSave&)>& whenShown() {
    static std::function<void(listsSave&)> step;
    return step;
}

bool isReturn(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

listsSave::listsSave(QWidget* parent)
    : SavedListDialog(Dialog::Save, parent),
      listname_(new myEditField(this)),
      save_(new QPushButton(TR::TRSave(), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("listsSave"));
    setWindowTitle(TR::TRSavePlaylist());
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(450, 312);
    setMinimumSize(350, 200);
    listname_->setObjectName(QStringLiteral("listname"));
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("cancel"));
    // Keeps Save as the default button when the focus moves to Cancel, as an auto-default button
    // would take that role over.
    cancel_->setAutoDefault(false);
    auto* label = new QLabel(TR::TRSaveAs_col(), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(listname_, 0, 1, 1, 3);
    layout->addWidget(files_, 1, 0, 1, 4);
    layout->addWidget(delete_, 2, 0);
    layout->setColumnStretch(1, 1);
    layout->addWidget(cancel_, 2, 2);
    layout->addWidget(save_, 2, 3);
    setTabOrder(listname_, files_);
    setTabOrder(files_, save_);
    setTabOrder(save_, cancel_);
    setTabOrder(cancel_, delete_);

    // The filters see the keys before the widgets do, so Return in the name field and the list's
    // special keys are handled in eventFilter first.
    listname_->installEventFilter(this);
    files_->installEventFilter(this);
    connect(listname_, &QLineEdit::textChanged, this, [this] {
        catchAll("listsSave.listname_TextChange", [this] { listname_TextChange(); });
    });
    connect(save_, &QPushButton::clicked, this, [this] { save_click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
    connect(files_, &QListWidget::itemSelectionChanged, this,
            [this] { delete_->setEnabled(selectionIndex() >= 0); });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] {
        catchAll("listsSave.files_DoubleClick", [this] {
            const int row = selectionIndex();
            if (row < 0) return;
            // Setting the text runs listname_TextChange, which may alter the name. The path in
            // rowFile_ still points to the clicked row whatever the field then holds.
            listname_->setText(files_->item(row)->text());
            // The row's own file, of the rows that may show the same name.
            rowFile_ = selectedPaths().value(0);
            save_click();
            // Must not outlast this save: after a refusal or a declined replace the window stays
            // open, and the next typed name would otherwise go to this row's file.
            rowFile_.clear();
        });
    });
}

QString listsSave::dialog(QWidget* parent, const QString& kind, const QString& suggested,
                          const QString& ownFile) {
    return catchAll(
        "listsSave.dialog",
        [&] {
            listsSave window(parent);
            window.folderType = kind;
            window.suggested_ = suggested;
            window.ownFile_ = ownFile;
            window.displayFiles();
            window.listname_->setText(suggested);
            window.listname_->selectAll();
            // The name field has the keys as the window opens. Left to the dialog, the keys
            // would go to Save: the first control in its focus chain is the Delete button,
            // and a dialog whose first control is a button gives the focus to its default.
            window.listname_->setFocus();
            window.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
            if (whenShown()) {
                // The zero timer fires once exec runs its event loop, so the step meets a visible
                // window. Hiding it afterwards lets exec return even when the step did not close
                // it.
                QTimer::singleShot(0, &window, [&window] {
                    whenShown()(window);
                    if (window.isVisible()) window.hide();
                });
            }
            window.exec();
            return window.saveFile;
        },
        QString());
}

void listsSave::setWhenShownForTesting(std::function<void(listsSave&)> step) {
    whenShown() = std::move(step);
}

void listsSave::listname_TextChange() {
    const QString text = listname_->text();
    save_->setEnabled(!text.isEmpty());
    if (text.contains(u':')) {
        // setText puts the cursor at the end, so its place is read before and restored after. One
        // character replaces one, so the position still fits: "a:b" with the cursor at 2 becomes
        // "a-b" with the cursor at 2. setText also runs this method again, and that inner call
        // applies the length limit.
        const int at = listname_->cursorPosition();
        listname_->setText(QString(text).replace(u':', u'-'));
        listname_->setCursorPosition(at);
    } else if (text.size() > kMaxName) {
        const int at = listname_->cursorPosition();
        listname_->setText(text.left(kMaxName));
        // After a paste that makes 260 characters with the cursor at 260, the text is cut to 250
        // and the cursor goes to 250.
        listname_->setCursorPosition(std::min(at, kMaxName));
    }
}

void listsSave::save_click() {
    catchAll("listsSave.save_click", [this] {
        ListDialogMessages& messages = ListDialogMessages::current();
        const QString name = listname_->text();
        if (name.isEmpty()) {
            messages.note(this, TR::TRPleaseEnterAFilename_());
            return;
        }
        const QString file = targetFor(name);
        if (file.isEmpty()) {
            messages.stop(this, TR::TRCouldNotSaveTheFileBecauseOfAnError_());
            return;
        }
        const QFileInfo entry(file);
        // The name is judged against the folder of the file targetFor chose, which for an own file
        // may lie outside the data folder.
        if (const QString refusal = nameRefusal(entry.path(), name); !refusal.isEmpty()) {
            messages.stop(this, refusal);
            return;
        }
        // The order matters: a new file is accepted without a question, and with nodialogs set an
        // existing one is accepted without a question too.
        if (entry.exists() && !Seam<ListDialogsHost>::get().nodialogs() &&
            !messages.askReplace(this, PlaylistNames::displayNameFor(entry.fileName())))
            return;
        // The only place that sets the result. It is set before hide, which ends exec in dialog.
        saveFile = file;
        hide();
    });
}

// The suggested name left as it is stands for the list it was suggested for, which may lie
// outside the folder or share its shown name with another file there ("Morning" for both
// "Morning" and "Morning.evn"): saving replaces that list, not a file beside or in place of it.
// A name the list shows is the list it shows it for ("Morning" for "Morning.evn"), and a row
// double-clicked is its own file.
QString listsSave::targetFor(const QString& name) const {
    // The file may have been deleted since the row was listed; then the name is resolved like a
    // typed one.
    if (!rowFile_.isEmpty() && QFileInfo(rowFile_).isFile()) return rowFile_;
    if (name == suggested_ && !ownFile_.isEmpty() && QFileInfo(ownFile_).isFile()) return ownFile_;
    const QString file = saveTarget(folderType, name);
    // A file with exactly the typed name wins over a row that merely shows that name. Only when
    // there is none are the rows searched, and a name found in neither gives the path of a new
    // file.
    if (file.isEmpty() || QFileInfo::exists(file)) return file;
    const QString listed = listedFile(name);
    return listed.isEmpty() ? file : listed;
}

bool listsSave::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return SavedListDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == listname_ && isReturn(key)) {
        save_click();
        return true;
    }
    if (watched == files_) {
        // Stays false unless files_KeyDown completes, and the key then goes on to the list as
        // usual.
        bool consumed = false;
        catchAll("listsSave.files_KeyDown", [&] { consumed = files_KeyDown(key); });
        return consumed;
    }
    return SavedListDialog::eventFilter(watched, event);
}

bool listsSave::files_KeyDown(QKeyEvent* event) {
    if (isReturn(event)) {
        save_click();
        return true;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // click() does nothing on a disabled button, so the key has no effect while no row is
        // selected.
        delete_->click();
        return true;
    }
    const QString text = event->text();
    // Keys without printable text, such as the arrows. With a selection the list moves it by
    // itself; without one the last row is selected and the key is used up.
    if (text.isEmpty() || text[0].unicode() <= 31) {
        if (selectionIndex() >= 0) return false;
        if (files_->count() > 0)
            files_->setCurrentRow(files_->count() - 1, QItemSelectionModel::ClearAndSelect);
        return true;
    }
    typeAhead(typeAheadState(), text[0]);
    return true;
}

void listsSave::keyPressEvent(QKeyEvent* event) {
    // On macOS Qt reports the Command key as ControlModifier.
    const bool commandPeriod =
        event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
    if (event->key() == Qt::Key_Escape || commandPeriod) {
        cancel_->click();
        return;
    }
    // Return goes to the save decision through the name field and the list only.
    if (isReturn(event)) return;
    SavedListDialog::keyPressEvent(event);
}

}  // namespace savedlists
