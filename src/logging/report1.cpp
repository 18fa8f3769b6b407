#include "logging/report1.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BoundedLines.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "platform/Seam.h"
#include "platform/files/FileWriting.h"

report1& report1::instance() {
    static report1* window = new report1;  // lives for the run
    return *window;
}

report1::report1() : text_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Report"));
    text_->setReadOnly(true);
    auto* saveAs = new QPushButton(QStringLiteral("Save As..."), this);
    auto* copy = new QPushButton(QStringLiteral("Copy Text"), this);
    connect(copy, &QPushButton::clicked, this, [this] {
        catchAll("report1.CopyText.Action",
                 [this] { QApplication::clipboard()->setText(text_->toPlainText()); });
    });
    connect(saveAs, &QPushButton::clicked, this, [this] {
        catchAll("report1.SaveAs.Action", [this] {
            const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"));
            if (path.isEmpty()) return;
            const platform::WriteResult written =
                platform::writeFileAtomically(path, text_->toPlainText().toUtf8());
            if (!written.ok()) Seam<encodedecode::AlertService>::get().dialog(written.message);
        });
    });
    auto* buttons = new QHBoxLayout;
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
    const QDateTime now = QDateTime::currentDateTime();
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
