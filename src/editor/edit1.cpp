// The track editor's shell: the window made once with its controls, its working state, the
// page bar, the deferred Save, Edit Next and Cancel buttons and their dispatch, the keys, the
// menu commands it answers while in front and the close box that only hides it.
#include "editor/edit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include "app/menus/Menu.h"
#include "controls/Timer.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "editor/EditorHost.h"
#include "editor/EditorPreviewPlayer.h"
#include "editor/MultiTrackSave.h"
#include "library/seams/CategoryEditorUi.h"
#include "playback/QTAudioPlayer.h"
#include "playback/VideoView.h"
#include "tools/WindowEffects.h"

namespace {
EditorHost& host() { return Seam<EditorHost>::get(); }
}  // namespace

edit1::edit1(QWidget* parent, std::unique_ptr<EditorPreviewPlayer> player)
    : QDialog(parent),
      player_(player ? std::move(player) : std::make_unique<EnginePreviewPlayer>()),
      moviePlayer_(std::make_unique<QTAudioPlayer>(4)) {
    setObjectName(QStringLiteral("edit1"));
    runModal = &edit1::fadeInAndRunModal;
    Layout();
    CreateControls();
    moviePlayer_->setFrameSink(mp);
    connectShell();
    connectPreviewArea();
    connectFields();
    connectTimes();
    connectEnding();
    connectLevels();
    connectChapters();
    connectRestrictions();
    connectColour();
    connectFilePage();
    multiSave_ = std::make_unique<MultiTrackSave>(*this);
    // rname_Open: the program-wide rename option (its handler stores it back and enables
    // the format button).
    rname->setChecked(encodedecode::resRead(SettingsIds::RenameFileOnSave) == QLatin1String("1"));
    hide();
}

void edit1::fadeInAndRunModal(edit1& window) {
    // Modal from its first frame: the fade shows the window, the modal run then holds the
    // caller.
    window.setWindowModality(Qt::ApplicationModal);
    Seam<encodedecode::DialogService>::get().fadeMe(&window, false, -1);
    window.exec();
}

edit1::~edit1() {
    // The movie player's pictures go to the view, which goes with the window.
    if (moviePlayer_) moviePlayer_->setFrameSink(nullptr);
}

MyPlayer* edit1::moviePlayer() const { return moviePlayer_.get(); }

// ---- Working state ----

EditorField* edit1::segtime() const {
    for (EditorField* f : {segtime2DigitMask, segtime3DigitMask, segtimeNoMask})
        if (!f->isHidden()) return f;
    return segtime2DigitMask;
}

int edit1::tabSelected() const {
    const int index = tabs->currentIndex();
    return index < 0 ? 0 : index;
}

void edit1::setTabSelected(int index) {
    if (index >= 0 && index < tabs->count()) tabs->setCurrentIndex(index);
}

// The editor opens on the page last shown: a field of another page cannot take the keyboard,
// and then no field does (the window keeps it), so that what is typed next changes nothing
// the operator cannot see, such as the Volume field of the last time.
void edit1::focusOnShownPage(QWidget* field) {
    if (TabPanel1->currentWidget() && TabPanel1->currentWidget()->isAncestorOf(field))
        field->setFocus();
    else
        setFocus();
}

void edit1::tick(QCheckBox* box) {
    if (box && !box->isHidden()) box->setChecked(true);
}

// ---- The shell's own events ----

void edit1::connectShell() {
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) {
        catchAll("edit1.tabs.Action", [&] {
            if (index >= 0) TabPanel1->setCurrentIndex(index);
        });
    });
    connect(save, &QPushButton::clicked, this,
            [this] { catchAll("edit1.save.Action", [&] { save_Action(); }); });
    connect(editnext, &QPushButton::clicked, this,
            [this] { catchAll("edit1.editnext.Action", [&] { editnext_Action(); }); });
    connect(cancel, &QPushButton::clicked, this,
            [this] { catchAll("edit1.cancel.Action", [&] { cancel_Action(); }); });
    connect(ButtonClickTimer, &Timer::Action, this, [this] {
        catchAll("edit1.ButtonClickTimer.Action", [&] { ButtonClickTimer_Action(); });
    });
    connect(EditVU, &Timer::Action, this,
            [this] { catchAll("edit1.EditVU.Action", [&] { EditVU_Action(); }); });

    // The menu commands the window answers while it is in front.
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(this, QStringLiteral("FileCloseWindow"), [this] {
        catchAll("edit1.FileCloseWindow", [&] { cancel_click(); });
        return false;
    });
    commands.addWindowHandler(this, QStringLiteral("FileEdit"), [this] {
        catchAll("edit1.FileEdit", [&] { nextTab(); });
        return true;
    });
    commands.setWindowEnabling(this, [] {
        Menu& menu = Menu::instance();
        for (const char* name : {"FileCloseWindow", "FileEdit"})
            if (QAction* item = menu.item(QString::fromLatin1(name))) item->setEnabled(true);
        for (const char* name : {"FileLibraryTools", "HelpKeyboardShortcuts"})
            if (QAction* item = menu.item(QString::fromLatin1(name))) item->setEnabled(false);
    });
}

void edit1::nextTab() {
    setTabSelected(tabSelected() == 4 ? 0 : tabSelected() + 1);
    TabPanel1->setCurrentIndex(tabSelected());
    tabs->repaint();
    TabPanel1->repaint();
}

void edit1::keyPressEvent(QKeyEvent* event) {
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            save->click();
            return;
        case Qt::Key_Escape:
            cancel->click();
            return;
        case Qt::Key_Period:
            if (command) {
                cancel->click();
                return;
            }
            break;
        case Qt::Key_I:  // Edit Info... while the editor is in front: the next page
            if (command) {
                catchAll("edit1.FileEdit", [&] { nextTab(); });
                return;
            }
            break;
        case Qt::Key_W:  // Close Window
            if (command) {
                catchAll("edit1.FileCloseWindow", [&] { cancel_click(); });
                return;
            }
            break;
        default:
            break;
    }
    event->ignore();
}

// Escape reaches the dialog's own rejection: the Cancel button.
void edit1::reject() { cancel->click(); }

// The close box never closes the window while the program runs: the edit is cancelled, the
// preview slot unloaded and the left deck's level given back.
void edit1::closeEvent(QCloseEvent* event) {
    if (encodedecode::quitnow()) {
        event->accept();
        return;
    }
    event->ignore();
    catchAll("edit1.CancelClose", [&] {
        cancel_click();
        player_->clear();
        openedKey_.clear();
        host().setEplay(0);
        const EditorHost::DeckLevel left = host().leftDeckLevel();
        if (left.channel >= 0) player_->changeVolume(0, left.level, left.channel);
    });
}

void edit1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeBottom();
}

// ---- The deferred buttons ----

void edit1::fadeOut() {
    encodedecode::fadeMe(this, true);
    if (isVisible()) hide();  // the modal run ends with the hide, fade or none
}

void edit1::showWaitWindow() { Seam<encodedecode::DialogService>::get().showme(false); }

void edit1::save_Action() {
    setFocus();  // the field being edited ends its editing first
    QString action;
    if (theList.empty()) {
        if (!recordStillEdited()) {
            refuseStaleSave();
            return;
        }
        if (savePreCheck()) return;
        action = QStringLiteral("save");
    } else {
        action = QStringLiteral("saveMulti");
    }
    buttonClicked = action;
    fadeOut();
    showWaitWindow();
    ButtonClickTimer->Reset();
}

void edit1::editnext_Action() {
    if (!recordStillEdited()) {
        refuseStaleSave();
        return;
    }
    if (savePreCheck()) return;
    editnext->setEnabled(false);
    fadeOut();
    showWaitWindow();
    buttonClicked = QStringLiteral("editnext");
    ButtonClickTimer->Reset();
}

void edit1::cancel_Action() {
    buttonClicked = QStringLiteral("cancel");
    ButtonClickTimer->Reset();
}

void edit1::ButtonClickTimer_Action() {
    const QString action = buttonClicked;
    buttonClicked.clear();
    auto is = [&](const char* name) {
        return action.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("cancel")) {
        cancel_click();
    } else if (is("save")) {
        save_click();
    } else if (is("saveMulti")) {
        saveMultiSelect_click();
    } else if (is("editnext")) {
        host().editNext();
    }
}

bool edit1::runPendingButton() {
    if (ButtonClickTimer->mode() == Timer::Off) return false;
    ButtonClickTimer->setMode(Timer::Off);
    const bool reopens = buttonClicked.compare(QLatin1String("editnext"), Qt::CaseInsensitive) == 0;
    ButtonClickTimer_Action();
    return reopens;
}

void edit1::endOfModalRun() {
    if (!buttonClicked.isEmpty()) return;
    buttonClicked = QStringLiteral("Cancel");
    ButtonClickTimer->Reset();
}

void edit1::cancel_click() {
    catchAll("edit1.cancel_click", [&] {
        releasePreview();
        Seam<CategoryEditorUi>::get().hideEditor();
        if (colorPanel_) colorPanel_->hide();
        fadeOut();
        RecordNumber = 0;
    });
}

void edit1::saveMultiSelect_click() { multiSave_->start(); }

bool edit1::multiSaveRunning() const { return multiSave_ && multiSave_->running(); }
