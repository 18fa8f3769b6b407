#include "controls/MyNSColorPanel.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QSignalBlocker>
#include <QWindow>

#include "core/CatchAll.h"

MyNSColorPanel& MyNSColorPanel::instance() {
    static MyNSColorPanel* panel = new MyNSColorPanel;  // lives for the run
    return *panel;
}

// Hidden at first, above other windows and usable under a modal dialog (its own window
// modality stays none), with a change reported at every step of a drag.
MyNSColorPanel::MyNSColorPanel() : panel_(new QColorDialog), panelObject_(panel_.data()) {
    panel_->setOption(QColorDialog::NoButtons);
    panel_->setOption(QColorDialog::DontUseNativeDialog);
    panel_->setModal(false);
    panel_->setWindowModality(Qt::NonModal);
    panel_->setWindowFlag(Qt::WindowStaysOnTopHint);
    panel_->hide();
    panel_->installEventFilter(this);
    // The panel handles no failure of its own: the caller's methods report theirs, and
    // anything else is reported as unhandled.
    connect(panel_, &QColorDialog::currentColorChanged, this,
            [this] { catchAll("App.UnhandledException", [this] { Changed(); }); });
}

MyNSColorPanel::~MyNSColorPanel() { delete panel_; }

void MyNSColorPanel::openFor(const QString& tag, const QString& title, const QColor& start) {
    callBack = tag;
    panel_->setWindowTitle(title);
    {
        // The starting colour is no change of the operator's.
        const QSignalBlocker quiet(panel_);
        panel_->setCurrentColor(start);
    }
    opening_ = true;
    belongToModalWindow();
    panel_->show();
    panel_->raise();
    opening_ = false;
}

// A modal window (the category editor, the track editor) blocks the input of every window
// that is not its own: the panel stands as that window's own for as long as it is open, so
// that its clicks and keys reach it. Over no modal window it belongs to nobody.
void MyNSColorPanel::belongToModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == panel_) return;
    panel_->winId();  // the panel's window exists from here on
    QWindow* panelWindow = panel_->windowHandle();
    QWindow* owner = modal ? modal->window()->windowHandle() : nullptr;
    if (panelWindow && panelWindow->transientParent() != owner) {
        if (panel_->isVisible()) panel_->hide();
        panelWindow->setTransientParent(owner);
    }
}

QColorDialog* MyNSColorPanel::dialog() const { return panel_.data(); }
bool MyNSColorPanel::isVisible() const { return panel_ && panel_->isVisible(); }
QColor MyNSColorPanel::color() const { return panel_ ? panel_->currentColor() : QColor(); }
QString MyNSColorPanel::title() const { return panel_ ? panel_->windowTitle() : QString(); }

void MyNSColorPanel::Changed() { updateCaller(); }

void MyNSColorPanel::Hidden() { callBack.clear(); }

void MyNSColorPanel::WillClose() {
    updateCaller();
    callBack.clear();
    panel_->hide();
}

void MyNSColorPanel::updateCaller() {
    static const QStringList kTags{"edit", "cat", "text", "row", "requests", "ambient"};
    if (kTags.contains(callBack)) emit changedFor(callBack);
}

// The operator closing the panel delivers the colour once more; any other hiding only
// frees the panel.
bool MyNSColorPanel::eventFilter(QObject* watched, QEvent* event) {
    // Told by its address, never through its guard: the events of the panel's destruction
    // pass here too, when it is a colour dialog no more.
    if (watched == panelObject_) {
        if (event->type() == QEvent::Close) {
            catchAll("App.UnhandledException", [this] {
                updateCaller();
                callBack.clear();
            });
        } else if (event->type() == QEvent::Hide && !opening_) {
            catchAll("App.UnhandledException", [this] { Hidden(); });
        }
    }
    return QObject::eventFilter(watched, event);
}
