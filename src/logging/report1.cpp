#include "logging/report1.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "controls/DialogStacking.h"
#include "controls/WindowKeys.h"
#include "controls/ZuList.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/BoundedLines.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_desktop.h"
#include "logging/ReportCloseKeys.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/files/FileWriting.h"
#include "playback/DRMWarningContainer.h"
#include "playback/ProductSite.h"

report1& report1::instance() {
    static report1* window = new report1;  // lives for the run
    return *window;
}

namespace {

// Bold captions in the light grey text colour, at the width the window gives each button.
ZuPushButton* boldButton(const QString& caption, int width, QWidget* parent) {
    auto* button = new ZuPushButton(caption, parent);
    button->setBold(true);
    button->setTextColor(0xB2B7C2);
    button->setMinimumSize(width, 29);
    return button;
}

bool spaced(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    return format.lineHeightType() == QTextBlockFormat::ProportionalHeight &&
           format.lineHeight() == 85;
}

// Lines stand 0.85 of the font's line height apart. Every block that enters the text, by an
// appended line or by a caller replacing the whole text, takes that spacing as it comes in.
// Lines appended after a spaced line inherit its spacing, so an append costs nothing here.
void keepLineSpacing(QTextEdit* edit) {
    QTextDocument* document = edit->document();
    auto busy = std::make_shared<bool>(false);
    QObject::connect(document, &QTextDocument::contentsChange, edit,
                     [document, busy](int position, int, int added) {
                         if (*busy || added <= 0) return;
                         if (spaced(document->findBlock(position)) && spaced(document->lastBlock()))
                             return;
                         *busy = true;
                         QTextCursor range(document);
                         range.setPosition(position);
                         range.setPosition(
                             std::min(position + added, document->characterCount() - 1),
                             QTextCursor::KeepAnchor);
                         QTextBlockFormat spacing;
                         spacing.setLineHeight(85, QTextBlockFormat::ProportionalHeight);
                         range.mergeBlockFormat(spacing);
                         *busy = false;
                     });
}

// The program's main window, when one is open.
QWidget* mainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("form1")) return top;
    return nullptr;
}

}  // namespace

report1::report1() : text_(new QTextEdit(this)) {
    setWindowTitle(TR::TRKelvaraReport());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(300, 200);
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    // Black on white, as the system's text areas are, whatever the theme.
    QPalette colours = text_->palette();
    colours.setColor(QPalette::Base, QColor(QRgb(0xFFFFFF)));
    colours.setColor(QPalette::Text, QColor(QRgb(0x000000)));
    text_->setPalette(colours);
    text_->setTabChangesFocus(true);
    text_->setAcceptRichText(false);
    text_->setUndoRedoEnabled(false);
    keepLineSpacing(text_);
    ok_ = boldButton(TR::TROK(), 84, this);
    saveAs_ = boldButton(TR::TRSaveAs_ell(), 84, this);
    copy_ = boldButton(TR::TRCopyText(), 88, this);
    learn_ = boldButton(TR::TRLearnMore_(), 126, this);
    ok_->setDefault(true);
    learn_->hide();
    connect(ok_, &ZuPushButton::MouseUp, this,
            [this] { catchAll("report1.OKButt", [this] { close(); }); });
    connect(learn_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report1.Learn.Action", [this] {
            encodedecode::openAddress(productsite::page(QStringLiteral("/faq-drm")));
            close();
        });
    });
    connect(copy_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report1.CopyText.Action", [this] {
            QApplication::clipboard()->setText(text_->toPlainText());
            QTextCursor caret = text_->textCursor();
            caret.movePosition(QTextCursor::Start);
            text_->setTextCursor(caret);
        });
    });
    connect(saveAs_, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report1.SaveAsButt.MouseUp", [this] {
            const QString start =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                QStringLiteral("/Kelvara Report");
            const QString path =
                QFileDialog::getSaveFileName(this, TR::TRSaveKelvaraReport(), start);
            if (!path.isEmpty()) saveTo(path);
        });
    });
    // In front, File > Close Window fades it out, then closes it.
    Seam<CloseWindowCommand>::get().add(this, [this] {
        catchAll("report1.FileCloseWindow", [this] {
            Seam<encodedecode::DialogService>::get().fadeMe(this, true, -1);
            close();
        });
        return true;
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy_);
    buttons->addWidget(learn_);
    buttons->addWidget(saveAs_);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 8);
    layout->addWidget(text_);
    layout->addLayout(buttons);
}

bool report1::saveTo(const QString& path) {
    const platform::WriteResult written =
        platform::writeFileAtomically(path, text_->toPlainText().toUtf8());
    if (!written.ok()) Seam<encodedecode::AlertService>::get().dialog(written.message);
    return written.ok();
}

// Shown while the preferences (kept above the other windows) or a window of theirs is up, the
// report stands above the window it came from and above the preferences, as a question asked
// there does; otherwise it is an ordinary window of its own. Shown while the program starts,
// before the main window, it is put above the main window as that shows, which would
// otherwise cover it. A question open meanwhile stays in front of it.
void report1::standAboveItsOpener() {
    if (isVisible()) return;
    bool keptAboveShown = false;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && dialogstacking::keptOnTop(window))
            keptAboveShown = true;
    // An open question (the last run's crash report as the start ends) holds the report: it
    // opens beneath the question, never as its own window nor above it, so that it does not
    // cover the buttons that answer it.
    const bool held = dialogstacking::heldBy(this, QApplication::activeModalWidget());
    if (!keptAboveShown || held) {
        dialogstacking::stayAbove(this, nullptr);
        dialogstacking::aboveOwnerOnceShown(this);
        return;
    }
    QWidget* opener = QApplication::activeWindow();
    dialogstacking::stayAbove(this, opener == this ? nullptr : opener);
    dialogstacking::aboveEveryWindow(this);
}

void report1::openIfClosed() {
    // A window that is only hidden (by a caller, or behind a popover) stays hidden: a line
    // goes into it unseen until a caller shows it.
    if (!closed_) return;
    standAboveItsOpener();
    closed_ = false;
    text_->clear();
    resize(550, 400);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void report1::append(const QString& bounded) {
    QString text = bounded;
    text.replace(u'\r', u'\n');
    QTextCursor end(text_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text + QLatin1Char('\n'));
    keepLastLines();
}

// The oldest lines go a thousand at a time once the text holds that many more than
// kMaxBlocks: each removal lays the whole text out again, too slow to pay for every line.
void report1::keepLastLines() {
    QTextDocument* document = text_->document();
    if (document->blockCount() <= kMaxBlocks + kTrimBlocks) return;
    QTextCursor oldest(document);
    oldest.movePosition(QTextCursor::Start);
    oldest.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                        document->blockCount() - kMaxBlocks);
    oldest.removeSelectedText();
}

void report1::logLineWithTimeStamp(const QString& line) {
    const QLocale locale;
    const QDateTime now = platform::currentDateTime();
    addLine(QStringLiteral("\n") + locale.toString(now.date(), QLocale::ShortFormat) +
                QLatin1Char(' ') + locale.toString(now.time(), QLocale::ShortFormat) +
                QStringLiteral("  ") + boundedlines::bounded(line),
            false);
}

// The text goes in as it is: its callers end their lines themselves.
void report1::replaceText(const QString& text) {
    hide();
    if (closed_) {
        // Closed earlier: it comes back at its design size, centred.
        closed_ = false;
        resize(550, 400);
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QString shown = boundedlines::bounded(text);
    shown.replace(u'\r', u'\n');
    text_->setPlainText(shown);
    text_->moveCursor(QTextCursor::Start);
    text_->ensureCursorVisible();
    learn_->hide();
    saveAs_->show();
    copy_->show();
    standAboveItsOpener();
}

void report1::fadeIn() {
    Seam<encodedecode::DialogService>::get().fadeMe(this, false, -1);
    windowkeys::takeKeys(this);
    text_->setFocus();
}

// A line in the report form, and a hidden window brought back with a fade.
void report1::displayline(const QString& line) {
    addLine(boundedlines::bounded(line), false);
    standAboveItsOpener();
    Seam<encodedecode::DialogService>::get().fadeMe(this, false, -1);
    raise();
    activateWindow();
    text_->setFocus();
}

void report1::appendText(const QString& text) {
    openIfClosed();
    QString bounded = boundedlines::bounded(text);
    bounded.replace(u'\r', u'\n');
    QTextCursor end(text_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(bounded);
    keepLastLines();
}

void report1::logclear() { text_->clear(); }

QString report1::text() const { return text_->toPlainText(); }

void report1::logline(const QString& line, bool compact, bool popover, bool showDontShow) {
    openIfClosed();
    if (compact && popover) {
        hide();
        showPopover(line, showDontShow);
        return;
    }
    addLine(boundedlines::bounded(line), compact);
}

void report1::addLine(const QString& bounded, bool compact) {
    openIfClosed();
    append(bounded);
    activateWindow();
    text_->setFocus();
    learn_->setVisible(compact);
    saveAs_->setVisible(!compact);
    copy_->setVisible(!compact);
    if (compact) {
        resize(width(), 250);
        if (QWidget* main = mainWindow()) {
            const QWidget* canvas =
                main->findChild<QWidget*>(QStringLiteral("MasterLibPlayCanvas"));
            const int canvasTop = canvas ? canvas->mapTo(main, QPoint(0, 0)).y() : 0;
            move(x(), main->geometry().top() + canvasTop + 20);
        }
    } else if (height() == 250) {
        resize(width(), 400);
    }
}

void report1::keyPressEvent(QKeyEvent* event) {
    catchAll("report1.KeyDown", [&] {
        if (!reportkeys::closesReport(*event)) {
            QDialog::keyPressEvent(event);
            return;
        }
        close();
        if (QWidget* main = mainWindow()) main->activateWindow();
        event->accept();
    });
}

// Closing discards the text; a popover still held closes with it.
void report1::closeEvent(QCloseEvent* event) {
    catchAll("report1.Close", [&] {
        if (popoverHeld_) showPopover(QString(), false);
        text_->clear();
        closed_ = true;
        QDialog::closeEvent(event);
    });
}

void report1::showPopover(const QString& text, bool showDontShow) {
    // A popover is held until a request closes it, also after the window system closed it
    // because the operator worked in the main window: the next request then closes the
    // window as well and shows nothing.
    if (popoverHeld_) {
        popoverHeld_ = false;
        if (QFrame* held = popover_) {
            popover_.clear();
            held->close();
        }
        close();
        return;
    }
    if (text.isEmpty()) return;
    auto* frame = new QFrame(nullptr, Qt::Popup);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setStyleSheet(QStringLiteral("QFrame { background: rgb(40, 40, 40); }"));
    auto* pane = new DRMWarningContainer(frame);
    pane->Label1->setText(text.trimmed());
    pane->dontshow->setVisible(showDontShow);
    pane->closeMe = [this] { showPopover(QString(), false); };
    frame->resize(pane->size());
    frame->move(popoverPlace(frame->size()));
    popover_ = frame;
    popoverHeld_ = true;
    frame->show();
}

// Below the protected-track label the playlist drew last, centred on it: the rectangle kept
// in the list's coordinates (empty at its top-left before one was drawn). Without a main
// window, the middle of the screen.
QPoint report1::popoverPlace(QSize size) const {
    const QWidget* main = mainWindow();
    auto* pane = main ? main->findChild<cPlaylistControl*>(QStringLiteral("cPlaylist")) : nullptr;
    if (const ZuList* list = pane ? pane->list() : nullptr) {
        const QRect icon = list->DRMiconBounds;
        const QPoint below = list->mapToGlobal(QPoint(icon.center().x(), icon.bottom() + 1));
        return below - QPoint(size.width() / 2, 0);
    }
    const QRect area = QApplication::primaryScreen()
                           ? QApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 800, 600);
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

DRMWarningContainer* report1::popoverPane() const {
    return popover_ && popover_->isVisible() ? popover_->findChild<DRMWarningContainer*>()
                                             : nullptr;
}
