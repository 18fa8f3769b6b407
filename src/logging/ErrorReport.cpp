#include "logging/ErrorReport.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "core/BoundedLines.h"
#include "core/CatchAll.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_time.h"

ErrorReport& ErrorReport::instance() {
    static ErrorReport* window = new ErrorReport;  // lives for the run
    return *window;
}

ErrorReport::ErrorReport()
    : heading_(new QLabel(this)),
      text_(new QPlainTextEdit(this)),
      suppress_(new QPushButton(QStringLiteral("Suppress"), this)) {
    setWindowTitle(QStringLiteral("Error Report"));
    setModal(true);
    text_->setReadOnly(true);
    auto* send = new QPushButton(QStringLiteral("Send"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Sending reports is not built here; Send puts the report on the clipboard for the user
    // to pass on.
    connect(send, &QPushButton::clicked, this, [this] {
        catchAll("ErrorReport.Send.Action", [this] {
            QApplication::clipboard()->setText(text_->toPlainText());
            hide();
        });
    });
    connect(cancel, &QPushButton::clicked, this,
            [this] { catchAll("ErrorReport.Cancel.Action", [this] { hide(); }); });
    connect(suppress_, &QPushButton::clicked, this, [this] {
        catchAll("ErrorReport.Suppress.Action", [this] {
            QMessageBox box(this);
            box.setIcon(QMessageBox::Warning);
            box.setText(QStringLiteral(
                "Please note Kelvara will attempt to continue, but some features may not "
                "function properly."));
            box.setInformativeText(QStringLiteral(
                "If this same error reoccurs, you will be reminded of the issue every 10 "
                "minutes. It is recommended you relaunch Kelvara and report this issue to us."));
            box.addButton(QStringLiteral("OK, I understand!"), QMessageBox::AcceptRole);
            box.exec();
            suppress();
        });
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(suppress_);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(560, 360);
}

bool ErrorReport::isLastRunsReport(const QString& line) {
    return line == QLatin1String("Crash Report") || line == QLatin1String("Spin Report");
}

QString ErrorReport::buildReport(const QString& line, const QString& stackText,
                                 std::int64_t secondsSinceLaunch) {
    // The last run's report is the system's text after the system line.
    if (isLastRunsReport(line))
        return QStringLiteral("System: ") + QSysInfo::prettyProductName() + QStringLiteral("\n\n") +
               stackText;
    QString report = QStringLiteral("Error: ") + line + QLatin1Char('\n');
    report += QStringLiteral("System: ") + QSysInfo::prettyProductName() + QLatin1Char('\n');
    if (secondsSinceLaunch >= 0)
        report +=
            QStringLiteral("Running: ") +
            encodedecode::convertTimeSecondsToDisplay(double(secondsSinceLaunch), true, true) +
            QLatin1Char('\n');
    if (!stackText.isEmpty())
        report += QStringLiteral("\nStack:\n") + stackText + QLatin1Char('\n');
    return report;
}

void ErrorReport::Dialog(const QString& line, const QString& stackText,
                         std::int64_t secondsSinceLaunch) {
    line_ = line;
    text_->setPlainText(boundedlines::bounded(buildReport(line, stackText, secondsSinceLaunch)));
    if (isLastRunsReport(line)) {
        // A crash or hang of the last run: its own wording, nothing to suppress.
        setWindowTitle(line);
        heading_->setText(QStringLiteral("Kelvara quit unexpectedly the last time it ran."));
        suppress_->setVisible(false);
    } else {
        setWindowTitle(QStringLiteral("Error Report"));
        heading_->setText(QStringLiteral("Kelvara has encountered an unexpected error."));
        encodedecode::IgnoredErrors* ignored = encodedecode::ignoredErrors();
        suppress_->setVisible(ignored && ignored->contains(line));
        if (ignored) ignored->setValue(line, 1);
    }
    exec();
}

QString ErrorReport::reportText() const { return text_->toPlainText(); }

void ErrorReport::suppress() {
    if (auto* ignored = encodedecode::ignoredErrors()) ignored->setValue(line_, 2);
    hide();
}
