#include "tools/waitSheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "controls/CancelKeys.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "tools/AppEvents.h"

waitSheet& waitSheet::instance() {
    static waitSheet* sheet = new waitSheet;  // lives for the run
    return *sheet;
}

waitSheet::waitSheet()
    : QDialog(nullptr, Qt::Sheet | Qt::FramelessWindowHint),
      staticText1_(new QLabel(TR::TROneMoment_ell(), this)),
      imptext_(new QLabel(this)),
      waitcancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    resize(234, 100);
    setMinimumSize(64, 64);
    // Modal to the window it is shown over, as a sheet is; the operation's own loop goes on.
    setWindowModality(Qt::WindowModal);
    staticText1_->setGeometry(57, 32, 136, 24);
    staticText1_->setTextFormat(Qt::PlainText);
    QFont big = staticText1_->font();
    big.setPixelSize(16);  // the design's points are logical pixels
    staticText1_->setFont(big);
    imptext_->setGeometry(57, 54, 150, 34);
    imptext_->setTextFormat(Qt::PlainText);
    imptext_->setWordWrap(true);
    imptext_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = imptext_->font();
    small.setPixelSize(11);
    imptext_->setFont(small);
    QPalette grey = imptext_->palette();
    grey.setColor(QPalette::WindowText, QColor(0x6C, 0x6C, 0x6C));
    imptext_->setPalette(grey);
    waitcancel_->setGeometry(77, 120, 80, 20);
    waitcancel_->setAutoDefault(false);
    // The keys are the sheet's own: a focused button would take Space as a click.
    waitcancel_->setFocusPolicy(Qt::NoFocus);
    connect(waitcancel_, &QPushButton::clicked, this,
            [this] { catchAll("waitSheet.waitcancel.Action", [this] { cancel = true; }); });
}

void waitSheet::showme(bool withCancel) {
    catchAll("waitSheet.showme", [&] {
        cancel = false;
        if (isActive) return;  // height and message stay as they are
        withCancel_ = withCancel;
        resize(width(), withCancel ? 160 : 100);
        imptext_->clear();
        isActive = true;
        // Kept above the window the operation runs from, without being owned by it: the one
        // sheet outlives every window it was shown over.
        QWidget* over = QApplication::activeWindow();
        over_ = over != this ? over : nullptr;
        if (over_) {
            winId();
            if (QWindow* own = windowHandle()) own->setTransientParent(over_->windowHandle());
        }
        show();
        activateWindow();
        repaint();
    });
}

void waitSheet::hideme() {
    isActive = false;
    hide();
    if (over_) over_->activateWindow();
}

void waitSheet::reject() {
    if (withCancel_) cancel = true;
}

void waitSheet::keyPressEvent(QKeyEvent* event) {
    if (cancelkeys::cancels(*event)) reject();
    event->accept();
}

bool waitSheet::cancelPressed() {
    if (cancel) return true;
    Seam<AppEvents>::get().DoEvents(-1);
    return false;
}
