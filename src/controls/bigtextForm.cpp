/*
 * Builds the alert's window at fixed places and turns button presses, keys, the window's closing
 * and a one-second timer into a single number. Each way of answering ends in finish, which stores
 * the number and closes the modal run, so a caller reads myReturnValue and not the dialog's result
 * code. The four buttons and the trash option start hidden, and whoever sets the window up shows
 * the ones its question needs. The window listens for theme colour changes from the end of its
 * construction until its destruction.
 */
#include "controls/bigtextForm.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "controls/ZuLabelColor.h"
#include "controls/ZuListServices.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/text/DeliveredKeyText.h"

namespace {

const QColor kInitialText(178, 183, 194);
const QColor kInitialBackground(16, 21, 38);

QFont boldFont(const QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    return font;
}

}  // namespace

bigtextForm::bigtextForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    Layout();
    CreateControls();
    SkinColor::AddColorReceiver(this);
}

// The receiver list must not keep a pointer to a window that is gone.
bigtextForm::~bigtextForm() { SkinColor::RemoveColorReceiver(this); }

void bigtextForm::Layout() {
    setObjectName(QStringLiteral("bigtext"));
    setWindowTitle(QStringLiteral("Kelvara"));
    setFixedSize(485, 186);
    setModal(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The Window role is what the automatic fill paints with; PerformAction later replaces this
    // same role with the theme's colour.
    palette.setColor(QPalette::Window, kInitialBackground);
    setPalette(palette);
}

void bigtextForm::CreateControls() {
    auto label = [this](const char* name, const QRect& frame, bool bold) {
        auto* made = new SkinColor::ZuLabelColor(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setGeometry(frame);
        made->setTextColor(kInitialText);
        if (bold) made->setFont(boldFont(made));
        return made;
    };
    auto button = [this](const char* name, const QRect& frame, const QString& caption) {
        auto* made = new ZuPushButton(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setGeometry(frame);
        made->setBold(true);
        made->setTextColor(SkinColor::fromQColor(kInitialText));
        made->setTextColorOn(SkinColor::fromQColor(kInitialText));
        // Qt leaves an explicitly hidden child hidden when its window opens, so a button appears
        // only after its own show call.
        made->hide();
        return made;
    };

    Label1 = label("Label1", QRect(20, 14, 445, 120), true);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QStringLiteral("Are you sure?"));
    bCancel = button("bCancel", QRect(289, 144, 88, 29), TR::TRCancel());
    bOK = button("bOK", QRect(380, 144, 88, 29), TR::TROK());
    bOK->setDefault(true);
    bFind = button("bFind", QRect(198, 144, 88, 29), TR::TRFind());
    dellabel = label("dellabel", QRect(287, 118, 250, 16), false);
    QFont small = dellabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    dellabel->setFont(small);
    dellabel->setText(TR::TRTrashFile_DeletesOriginalCopy_());
    dellabel->hide();
    trashfile = new QCheckBox(this);
    trashfile->setObjectName(QStringLiteral("trashfile"));
    // The box carries no text of its own: dellabel, starting 22 pixels further right, is its
    // caption, so the two have to be shown and hidden together.
    trashfile->setGeometry(265, 118, 210, 15);
    trashfile->hide();
    AutoConfirmTimer = new QTimer(this);
    AutoConfirmTimer->setInterval(1000);
    autoConfirmLabel = label("autoConfirmLabel", QRect(20, 115, 226, 20), true);
    bScan = button("bScan", QRect(15, 144, 180, 29), TR::TRScanForAllMissingFiles());

    for (SkinColor::ZuLabelColor* themed : {Label1, dellabel, autoConfirmLabel}) themed->Open();

    connect(bCancel, &ZuPushButton::MouseUp, this,
            [this] { catchAll("bigtext.bCancel_MouseUp", [&] { finish(1); }); });
    connect(bOK, &ZuPushButton::MouseUp, this,
            [this] { catchAll("bigtext.bOK_MouseUp", [&] { finish(2); }); });
    connect(bScan, &ZuPushButton::MouseUp, this,
            [this] { catchAll("bigtext.bScan_MouseUp", [&] { finish(3); }); });
    connect(bFind, &ZuPushButton::MouseUp, this,
            [this] { catchAll("bigtext.bFind_MouseUp", [&] { bFind_MouseUp(); }); });
    connect(AutoConfirmTimer, &QTimer::timeout, this, [this] {
        catchAll("bigtext.AutoConfirmTimer_Action", [&] { AutoConfirmTimer_Action(); });
    });
}

// The timer is stopped so that no later tick can replace the answer. The run ends through done
// because reject is overridden to come back here and would recurse.
void bigtextForm::finish(std::int64_t answer) {
    myReturnValue = answer;
    AutoConfirmTimer->stop();
    done(0);
}

// Without a findAction, or when it returns false, nothing is stored and the window stays open for
// another choice.
void bigtextForm::bFind_MouseUp() {
    if (findAction && findAction()) finish(5);
}

// The first tick comes a second after the start and shows the full number. With 7 the ticks show
// 7, 6 and so on down to 0, eight in all, so the window closes about eight seconds after this
// call. The number must not be negative, since the countdown ends only on exactly 0.
void bigtextForm::startAutoConfirm(int seconds, std::int64_t answer, bool showCountdown) {
    autoConfirmCountdown = seconds;
    autoConfirmAnswer_ = answer;
    showCountdown_ = showCountdown;
    AutoConfirmTimer->start();
}

void bigtextForm::AutoConfirmTimer_Action() {
    if (autoConfirmText.isEmpty()) autoConfirmText = QStringLiteral("Will quit in");
    if (showCountdown_) {
        autoConfirmLabel->setText(autoConfirmText + u' ' + QString::number(autoConfirmCountdown) +
                                  QStringLiteral(" seconds."));
        autoConfirmLabel->show();
    }
    if (autoConfirmCountdown != 0) {
        --autoConfirmCountdown;
        return;
    }
    autoConfirmLabel->hide();
    // Set before finish, so that whatever runs as the window closes can already tell that nobody
    // answered.
    answeredByItself = true;
    finish(autoConfirmAnswer_);
}

// Every key press that arrives here is accepted and never passed to QDialog, whose own handling of
// Return and Escape therefore does not run. Return and Enter confirm whichever buttons are
// showing. While the grave accent is held, even these keys go to the hot keys.
void bigtextForm::keyPressEvent(QKeyEvent* event) {
    catchAll("bigtext.Event_KeyDown", [&] {
        event->accept();
        if (event->key() == Qt::Key_QuoteLeft && !event->isAutoRepeat()) {
            graveHeld_ = true;
            return;
        }
        // A sound-effect hot key while the grave accent is held: the pad bound to it plays,
        // and the alert stays up.
        if (graveHeld_) {
            const QString typed = keytext::delivered(*event);
            if (!typed.isEmpty()) Seam<ZuListHost>::get().playHotKey(typed);
            return;
        }
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                finish(2);
                return;
            case Qt::Key_Escape:
                finish(escapeAnswer());
                return;
            case Qt::Key_Period:
                // By default Qt reports the Command key on macOS as ControlModifier, so there this
                // is Command-period. A period without it does nothing.
                if (event->modifiers() & Qt::ControlModifier) finish(escapeAnswer());
                return;
            default:
                return;
        }
    });
}

void bigtextForm::keyReleaseEvent(QKeyEvent* event) {
    // Some platforms send repeated releases while a key stays down; ignoring them keeps the
    // hot-key mode until the real release.
    if (event->key() == Qt::Key_QuoteLeft && !event->isAutoRepeat()) graveHeld_ = false;
    event->accept();
}

void bigtextForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The window's border: one line of the theme's border colour around the edge.
    QPainter painter(this);
    painter.setPen(SkinColor::toQColor(SkinColor::GlobalBorderColor()));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the full
    // 485 x 186 would lose its right and bottom lines outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Closed by the window manager: the answer of Escape.
void bigtextForm::reject() { finish(escapeAnswer()); }

// The border colour is not kept here: paintEvent asks the theme for it each time, so the update is
// what brings a new border on screen.
void bigtextForm::PerformAction() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBarColor()));
    setPalette(palette);
    update();
}
