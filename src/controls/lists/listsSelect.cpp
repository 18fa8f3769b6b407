/*
 * Runs one chooser window, kept for the life of the program, that returns the path of the list the
 * user picks. dialog passes to run, which refills the list, restores the row last used for that
 * kind, attaches the window to the caller's and blocks in exec. The buttons only record the
 * outcome and hide the window; run then reads OKPressed and the selection to build the result. As
 * the window is reused, whatever one call leaves in it is still there in the next, so run resets
 * what must not carry over.
 */
#include "controls/lists/listsSelect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/CatchAll.h"
#include "core/TR.h"

namespace savedlists {

namespace {

SavedListDialog::TypeAhead& typeAheadState() {
    static SavedListDialog::TypeAhead state;
    return state;
}

std::function<void(listsSelect&)>& whenShown() {
    static std::function<void(listsSelect&)> step;
    return step;
}

bool isPlaylists(const QString& kind) {
    return kind.compare(QLatin1String("playlists"), Qt::CaseInsensitive) == 0;
}

}  // namespace

listsSelect& listsSelect::instance() {
    // Created on first use and held by pointer, so no static destructor destroys a widget after
    // the application object has gone.
    static listsSelect* window = new listsSelect;
    return *window;
}

listsSelect::listsSelect()
    : SavedListDialog(Dialog::Chooser, nullptr),
      ok_(new QPushButton(TR::TROK(), this)),
      cancel_(new QPushButton(TR::TRCancel(), this)),
      randomize_(new QCheckBox(TR::TRRandomizePlaylistWhenOpened(), this)),
      heading_(new QLabel(TR::TRSelectAPlaylist_col(), this)) {
    setObjectName(QStringLiteral("listsSelect"));
    setWindowTitle(TR::TRAddEvent_col_SelectPlaylist());
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(450, 312);
    setMinimumSize(300, 200);
    setMaximumSize(800, 32000);
    ok_->setObjectName(QStringLiteral("buttonOK"));
    ok_->setDefault(true);
    // OK and Delete are switched from here on by files_Change, whenever the selection changes.
    ok_->setEnabled(false);
    cancel_->setObjectName(QStringLiteral("buttonCancel"));
    cancel_->setAutoDefault(false);
    randomize_->setObjectName(QStringLiteral("randomizeIt"));
    heading_->setObjectName(QStringLiteral("heading"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setAlignment(Qt::AlignCenter);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading_, 0, 0, 1, 4);
    layout->addWidget(files_, 1, 0, 1, 4);
    layout->addWidget(randomize_, 2, 0, 1, 4);
    layout->addWidget(delete_, 3, 0);
    layout->setColumnStretch(1, 1);
    layout->addWidget(cancel_, 3, 2);
    layout->addWidget(ok_, 3, 3);
    setTabOrder(files_, randomize_);
    setTabOrder(randomize_, cancel_);
    setTabOrder(cancel_, ok_);

    files_->installEventFilter(this);
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] { files_Change(); });
    // Goes through the button, so a double-click is ignored while OK is disabled.
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] { ok_->click(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        hide();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        catchAll("listsSelect.buttonCancel_Action", [this] { buttonCancel_Action(); });
    });
}

QString listsSelect::dialog(QWidget* parent, const QString& kind, const QString& okCaption) {
    return catchAll(
        "listsSelect.dialog", [&] { return instance().run(parent, kind, okCaption); }, QString());
}

void listsSelect::setWhenShownForTesting(std::function<void(listsSelect&)> step) {
    whenShown() = std::move(step);
}

QString listsSelect::run(QWidget* parent, const QString& kind, const QString& okCaption) {
    if (!okCaption.isEmpty()) ok_->setText(okCaption);
    folderType = kind;
    displayFiles();
    const int rows = files_->count();
    int& remembered = lastListIndex_[kind];
    // Entries may have gone since the last call: with 7 remembered and 5 rows left, row 4 is
    // selected. An empty list gives -1, as does a cancel without a selection, and the next line
    // turns that into 0.
    if (remembered > rows - 1) remembered = rows - 1;
    if (remembered < 0) remembered = 0;
    if (rows > 0) files_->setCurrentRow(remembered, QItemSelectionModel::ClearAndSelect);
    // Still true from the last accepted call; without the reset a cancel could look like an OK.
    OKPressed = false;
    // Attached to the caller's window for this call only: the one chooser outlives it.
    setParent(parent, windowFlags());
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (whenShown()) {
        QTimer::singleShot(0, this, [this] {
            whenShown()(*this);
            if (isVisible()) hide();
        });
    }
    exec();
    QString chosen;
    const int selected = selectionIndex();
    // Both are needed: OKPressed tells OK from other ways of closing, and the row index must be
    // valid before item() is used.
    if (OKPressed && selected >= 0) {
        lastListIndex_[kind] = selected;
        chosen = files_->item(selected)->data(Qt::UserRole).toString();
        // Only playlists set myevent. It is the prefix and the shown name, for example "Randomized
        // Playlist: Morning" with the box ticked.
        if (isPlaylists(kind)) {
            myevent = (randomize_->isChecked() ? QStringLiteral("Randomized Playlist: ")
                                               : QStringLiteral("Playlist: ")) +
                      files_->item(selected)->text();
        }
    }
    hide();
    // A Qt parent deletes its children, so a window left attached would be destroyed with the
    // caller's window while instance() still pointed to it.
    setParent(nullptr, windowFlags());
    return chosen;
}

// Called by displayFiles once the data folder is known to be valid, so that heading, check box and
// Delete button fit the kind on each run.
void listsSelect::kindShown(const QString& kind) {
    heading_->setText(savedlists::heading(kind));
    randomize_->setVisible(isPlaylists(kind));
    delete_->setVisible(kind.compare(QLatin1String("logs"), Qt::CaseInsensitive) != 0);
}

void listsSelect::files_Change() {
    int selected = 0;
    for (int r = 0; r < files_->count(); ++r)
        if (files_->item(r)->isSelected()) ++selected;
    // Several rows may be deleted together, but only a single one can be chosen.
    ok_->setEnabled(selected == 1);
    delete_->setEnabled(selected >= 1);
}

void listsSelect::buttonCancel_Action() {
    // Must precede clearSelection, after which the index would be -1. Cancelling on row 3
    // therefore opens the next chooser of this kind on row 3.
    lastListIndex_[folderType] = selectionIndex();
    files_->clearSelection();
    hide();
}

bool listsSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == files_ && event->type() == QEvent::KeyPress) {
        // False lets the list handle the key itself, which is also the result when files_KeyDown
        // does not complete.
        bool consumed = false;
        catchAll("listsSelect.files_KeyDown",
                 [&] { consumed = files_KeyDown(static_cast<QKeyEvent*>(event)); });
        return consumed;
    }
    return SavedListDialog::eventFilter(watched, event);
}

bool listsSelect::files_KeyDown(QKeyEvent* event) {
    // Escape cancels whatever the list holds, an empty one too.
    const bool commandPeriod =
        event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
    if (event->key() == Qt::Key_Escape || commandPeriod) {
        cancel_->click();
        return true;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        delete_->click();
        return true;
    }
    const QString text = event->text();
    // Codes up to 31 are control characters and never start a type-ahead.
    if (!text.isEmpty() && text[0].unicode() > 31) {
        typeAhead(typeAheadState(), text[0]);
        return true;
    }
    // Left to the normal key handling, where OK is the default button. It is tested before the
    // lines below, which would otherwise use Return to select the last row when nothing is
    // selected.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return false;
    // With a selection, arrows and similar keys move it in the usual way; without one they select
    // the last row.
    if (selectionIndex() >= 0) return false;
    if (files_->count() > 0)
        files_->setCurrentRow(files_->count() - 1, QItemSelectionModel::ClearAndSelect);
    return true;
}

void listsSelect::keyPressEvent(QKeyEvent* event) {
    // The same cancel keys as in files_KeyDown, for when another control, such as the check box,
    // has the focus.
    const bool commandPeriod =
        event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier);
    if (event->key() == Qt::Key_Escape || commandPeriod) {
        cancel_->click();
        return;
    }
    SavedListDialog::keyPressEvent(event);
}

}  // namespace savedlists
