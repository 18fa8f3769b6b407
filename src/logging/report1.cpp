#include "logging/report1.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/ZuPushButton.h"
#include "core/BoundedLines.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/Seam.h"
#include "platform/TimeSource.h"
#include "platform/files/FileWriting.h"
#include "playback/DRMWarningContainer.h"
#include "playback/ProductSite.h"

report1& report1::instance() {
    static report1* window = new report1;  // lives for the run
    return *window;
}

report1::report1() : text_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Report"));
    text_->setReadOnly(true);
    auto* saveAs = new ZuPushButton(QStringLiteral("Save As..."), this);
    auto* copy = new ZuPushButton(QStringLiteral("Copy Text"), this);
    auto* learn = new ZuPushButton(TR::TRLearnMore_(), this);
    saveAs_ = saveAs;
    copy_ = copy;
    learn_ = learn;
    learn->hide();
    connect(learn, &ZuPushButton::MouseUp, this, [] {
        catchAll("report1.Learn.Action",
                 [] { QDesktopServices::openUrl(productsite::page(QStringLiteral("/faq-drm"))); });
    });
    connect(copy, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report1.CopyText.Action",
                 [this] { QApplication::clipboard()->setText(text_->toPlainText()); });
    });
    connect(saveAs, &ZuPushButton::MouseUp, this, [this] {
        catchAll("report1.SaveAs.Action", [this] {
            const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"));
            if (path.isEmpty()) return;
            const platform::WriteResult written =
                platform::writeFileAtomically(path, text_->toPlainText().toUtf8());
            if (!written.ok()) Seam<encodedecode::AlertService>::get().dialog(written.message);
        });
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(learn);
    buttons->addStretch();
    buttons->addWidget(saveAs);
    buttons->addWidget(copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(500, 250);
}

void report1::logLineWithTimeStamp(const QString& line) {
    const QLocale locale;
    const QDateTime now = platform::currentDateTime();
    text_->moveCursor(QTextCursor::End);
    text_->insertPlainText(QStringLiteral("\n") +
                           locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                           locale.toString(now.time(), QLocale::ShortFormat) +
                           QStringLiteral("  ") + boundedlines::bounded(line));
    if (height() < 400) resize(width(), 400);
    show();
    raise();
    activateWindow();
    text_->setFocus();
}

void report1::displayline(const QString& line) {
    QString text = boundedlines::bounded(line);
    text.replace(u'\r', u'\n');
    text_->moveCursor(QTextCursor::End);
    text_->insertPlainText(text);
    show();
    raise();
}

QString report1::text() const { return text_->toPlainText(); }

void report1::logline(const QString& line, bool compact, bool popover, bool showDontShow) {
    if (compact && popover) {
        hide();
        showPopover(line, showDontShow);
        return;
    }
    QString text = boundedlines::bounded(line);
    text.replace(u'\r', u'\n');
    text_->moveCursor(QTextCursor::End);
    text_->insertPlainText(text + QLatin1Char('\n'));
    learn_->setVisible(compact);
    saveAs_->setVisible(!compact);
    copy_->setVisible(!compact);
    if (compact) {
        resize(width(), 250);
        if (QWidget* main = QApplication::activeWindow(); main && main != this)
            move(x(), main->geometry().top() + 20);
    } else if (height() == 250) {
        resize(width(), 400);
    }
    show();
    raise();
    activateWindow();
    text_->setFocus();
}

void report1::showPopover(const QString& text, bool showDontShow) {
    if (popover_) {
        QFrame* held = popover_;
        popover_.clear();
        held->close();
        held->deleteLater();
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
    // Over the middle of the main window (or the screen when there is none).
    QRect area = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                               : QRect(0, 0, 800, 600);
    if (QWidget* main = QApplication::activeWindow(); main && main != this) area = main->geometry();
    frame->move(area.center() - QPoint(frame->width() / 2, frame->height() / 2));
    popover_ = frame;
    frame->show();
}

DRMWarningContainer* report1::popoverPane() const {
    return popover_ ? popover_->findChild<DRMWarningContainer*>() : nullptr;
}
