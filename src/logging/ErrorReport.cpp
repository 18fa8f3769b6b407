#include "logging/ErrorReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include "controls/SpellCheck.h"
#include "core/BoundedLines.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_time.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/ErrorReportHost.h"
#include "platform/TimeSource.h"

namespace {

constexpr int kMaxAnswerChars = 1024;

// Line ends become em dashes, then the text is trimmed; a text of blanks and line ends
// alone gives nothing, so that the summary leaves it out.
QString oneLine(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("—"));
    line.replace(u'\r', QStringLiteral("—")).replace(u'\n', QStringLiteral("—"));
    return line.trimmed();
}

QString formField(const char* name, const QString& value) {
    return QString::fromLatin1(name) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The model and processor as Linux names them.
QString machineLine() {
    QString model = QSysInfo::prettyProductName();
    QString cpu = QSysInfo::currentCpuArchitecture();
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name")) {
                cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
                break;
            }
    while (cpu.contains(QStringLiteral("  ")))
        cpu.replace(QStringLiteral("  "), QStringLiteral(" "));
    return model + QStringLiteral("  ") + cpu + QStringLiteral(" x") +
           QString::number(QThread::idealThreadCount());
}

// The resident memory of the program in MB, from the kernel's account of it.
std::int64_t memoryMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024 / 1'000'000;
    return 0;
}

void limitLength(QPlainTextEdit* edit) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const QString text = edit->toPlainText();
        if (text.size() > kMaxAnswerChars) {
            edit->setPlainText(text.left(kMaxAnswerChars));
            edit->moveCursor(QTextCursor::End);
        }
    });
}

}  // namespace

ErrorReport& ErrorReport::instance() {
    static ErrorReport* window = new ErrorReport;  // lives for the run
    return *window;
}

ErrorReport::ErrorReport()
    : infoName(new QLineEdit(this)),
      infoEmail(new QLineEdit(this)),
      infoAction(new QPlainTextEdit(this)),
      infoFrequency(new QPlainTextEdit(this)),
      Send(new QPushButton(TR::TRSendReport(), this)),
      Cancel(new QPushButton(TR::TRDontSend(), this)),
      Suppress(new QPushButton(TR::TRSuppressError(), this)),
      explanation(
          new QLabel(TR::TRDoYouWantToSendThisErrorReportToBrunholdMediaViaEmailNow_(), this)) {
    setWindowTitle(TR::TRProblemReportForKelvara());
    setModal(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setFixedSize(400, 408);
    QFont bold = explanation->font();
    bold.setBold(true);
    explanation->setFont(bold);
    explanation->setWordWrap(true);
    for (QPlainTextEdit* edit : {infoAction, infoFrequency}) {
        limitLength(edit);
        spellcheck::attach(*edit);
    }
    Send->setDefault(true);
    Suppress->hide();
    connect(Send, &QPushButton::clicked, this,
            [this] { catchAll("ErrorReport.Send.Action", [this] { sendReport(); }); });
    connect(Cancel, &QPushButton::clicked, this,
            [this] { catchAll("ErrorReport.Cancel.Action", [this] { hide(); }); });
    connect(Suppress, &QPushButton::clicked, this, [this] {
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
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(explanation, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Email"), this), 1, 1, 1, 2);
    layout->addWidget(infoName, 2, 0);
    layout->addWidget(infoEmail, 2, 1, 1, 2);
    layout->addWidget(new QLabel(TR::TRWhatActionsTriggeredThisErrorMessage_(), this), 3, 0, 1, 3);
    layout->addWidget(infoAction, 4, 0, 1, 3);
    layout->addWidget(new QLabel(TR::TRHowOftenDoesTheErrorOccur_(), this), 5, 0, 1, 3);
    layout->addWidget(infoFrequency, 6, 0, 1, 3);
    layout->addWidget(Suppress, 7, 0);
    layout->addWidget(Cancel, 7, 1);
    layout->addWidget(Send, 7, 2);
    setTabOrder(infoName, infoEmail);
    setTabOrder(infoEmail, infoAction);
    setTabOrder(infoAction, infoFrequency);
    setTabOrder(infoFrequency, Send);
    setTabOrder(Send, Cancel);
    setTabOrder(Cancel, Suppress);
}

bool ErrorReport::isLastRunsReport(const QString& line) {
    return line == QLatin1String("Crash Report") || line == QLatin1String("Spin Report");
}

QString ErrorReport::headingLine(const QDate& today) {
    const QString version = QCoreApplication::applicationVersion().isEmpty()
                                ? QStringLiteral("0.0.0")
                                : QCoreApplication::applicationVersion();
    QStringList numbers = version.split(u'.');
    while (numbers.size() < 3) numbers << QStringLiteral("0");
    return version + QStringLiteral(" (64-bit ") + numbers.mid(0, 3).join(u'.') +
           QStringLiteral(".3.0) on ") + systemVersionText(encodedecode::macOSVersion()) +
           QStringLiteral(" (") + today.toString(Qt::ISODate) + u')';
}

// The system version the program declares (major + minor / 100 + patch / 10000) as
// "major.minor.patch": 10.1507 is 10.15.7, 15.0 is 15.0.0.
QString ErrorReport::systemVersionText(double version) {
    const QString digits = QString::asprintf("%07.4f", version);
    return QString::number(static_cast<int>(version)) + u'.' +
           QString::number(digits.mid(3, 2).toInt()) + u'.' +
           QString::number(digits.right(2).toInt());
}

QString ErrorReport::freeSpaceText(std::int64_t f) {
    const auto one = [](double v, const char* unit) {
        return QString::number(v, 'f', 1) + u' ' + QLatin1String(unit);
    };
    if (f >= 1'000'000'000'000LL) return one(f / 1e12, "TB");
    if (f >= 1'000'000'000LL) return one(f / 1e9, "GB");
    if (f >= 1'000'000LL) return one(f / 1e6, "MB");
    if (f >= 1000) return one(f / 1e3, "KB");
    return QString::number(f) + QStringLiteral(" Bytes");
}

QString ErrorReport::masked(QString text) {
    // A login in an address ("scheme://user:secret@host") and "password=..." style values.
    static const QRegularExpression login(
        QStringLiteral(R"(([a-zA-Z][a-zA-Z0-9+.-]*://[^/\s:@]*):[^/\s@]*@)"));
    static const QRegularExpression secret(
        QStringLiteral(
            R"(((?:pass(?:word)?|pwd|token|secret|key|auth)[^=:\s&]*\s*[=:]\s*)[^\s&"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(login, QStringLiteral("\\1:•••@"));
    text.replace(secret, QStringLiteral("\\1•••"));
    return text;
}

void ErrorReport::fill(const QString& errorText, const QString& details, std::int64_t runSeconds) {
    const bool crash = isLastRunsReport(errorText);
    explanation->setText(crash ? TR::TRDoYouWantToSendCrashReport()
                               : TR::TRDoYouWantToSendThisErrorReportToBrunholdMediaViaEmailNow_());
    const QDateTime now = platform::currentDateTime();
    const QLocale locale;
    QStringList lines;
    QString first = locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral("   ") +
                    locale.toString(now.date(), QLocale::ShortFormat);
    if (!crash)
        first +=
            QStringLiteral(",   ") + QString::number(memoryMB()) + QStringLiteral(" MB RAM used");
    const QStorageInfo root = QStorageInfo::root();
    if (root.isValid() && root.isReady())
        first += QStringLiteral(",   ") + freeSpaceText(root.bytesAvailable()) +
                 QStringLiteral(" Free disk space");
    lines << first;
    if (runSeconds >= 0)
        lines << QStringLiteral("Running: ") + encodedecode::convertTimeSecondsToDisplay(
                                                   double(runSeconds), true, true, true);
    lines << machineLine();
    const errorreport::WindowFigures figures =
        Seam<errorreport::ErrorReportHost>::get().windowFigures();
    std::int64_t tracks = 0, records = 0, categories = 0;
    if (zuDbMod::hasZuData()) {
        zuDb& db = zuDbMod::zuData();
        tracks = db.trackCount();
        records = db.recordCount();
        categories = db.catListCount();
    }
    const QString state = crash             ? QString()
                          : figures.playing ? QStringLiteral(" (playing)")
                                            : QStringLiteral(" (stopped)");
    lines << QStringLiteral(
                 "Tracks: %1  Records: %2  Categories: %3  Library: %4  Playlist: %5%6  "
                 "Discrete: %7")
                 .arg(tracks)
                 .arg(records)
                 .arg(categories)
                 .arg(figures.libraryRows)
                 .arg(figures.playlistRows)
                 .arg(state, figures.discrete ? QStringLiteral("True") : QStringLiteral("False"));
    infoError = masked(boundedlines::bounded(errorText));
    infoVersion = headingLine(now.date());
    infoReport =
        masked(boundedlines::bounded(lines.join(u'\n') + QStringLiteral("\n\n") + details + u'\n'));

    infoAction->clear();
    infoFrequency->clear();
    Cancel->setEnabled(true);
    Send->setEnabled(true);
    Send->setText(TR::TRSendReport());
    infoName->setText(encodedecode::resRead(SettingsIds::ErrorReportSenderName));
    infoEmail->setText(encodedecode::resRead(SettingsIds::ErrorReportSenderEmail));
    QWidget* focus = infoName;
    if (!infoName->text().isEmpty())
        focus = infoEmail->text().isEmpty() ? static_cast<QWidget*>(infoEmail) : infoAction;
    focus->setFocus();
    if (encodedecode::IgnoredErrors* ignored = encodedecode::ignoredErrors()) {
        errorKey_ = errorText;
        Suppress->setVisible(!crash && ignored->contains(errorText));
        ignored->setValue(errorText, 1);
    }
}

void ErrorReport::Dialog(const QString& errorText, const QString& details,
                         std::int64_t runSeconds) {
    fill(errorText, details, runSeconds);
    exec();
}

QString ErrorReport::reportText() const {
    return infoError + QStringLiteral("\n\n") + summaryLine() + QStringLiteral("\n\n") + infoReport;
}

bool ErrorReport::askSendAnyway(const QString& missing) {
    if (confirmMissing) return confirmMissing(missing);
    QMessageBox box(this);
    box.setWindowModality(Qt::WindowModal);
    box.setText(QStringLiteral("This report is missing key information…"));
    box.setInformativeText(missing);
    QPushButton* anyway = box.addButton(QStringLiteral("Send Anyway"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Edit Report"), QMessageBox::RejectRole);
    box.setDefaultButton(anyway);
    box.exec();
    return box.clickedButton() == anyway;
}

void ErrorReport::sendReport() {
    QStringList missing;
    if (infoAction->toPlainText().isEmpty())
        missing << QStringLiteral(
            "   • Please describe what you were doing to help us fix the problem");
    if (infoEmail->text().isEmpty())
        missing << QStringLiteral("   • Your email address allows us to reply with personal help");
    if (!missing.isEmpty() && !askSendAnyway(missing.join(QStringLiteral("\n\n")))) return;
    encodedecode::resWrite(infoName->text(), SettingsIds::ErrorReportSenderName, QFileInfo(),
                           false);
    encodedecode::resWrite(infoEmail->text(), SettingsIds::ErrorReportSenderEmail, QFileInfo(),
                           false);
    Cancel->setEnabled(false);
    Send->setEnabled(false);
    SendNow();
}

QString ErrorReport::summaryLine() const {
    QString line = infoVersion;
    const QString action = oneLine(infoAction->toPlainText());
    const QString frequency = oneLine(infoFrequency->toPlainText());
    const QString name = infoName->text().trimmed();
    const QString email = infoEmail->text().trimmed();
    if (!action.isEmpty()) line += QStringLiteral(": ") + action;
    if (!frequency.isEmpty()) line += QStringLiteral(" — ") + frequency;
    if (!name.isEmpty()) line += QStringLiteral(" — ") + name;
    if (!email.isEmpty()) line += QStringLiteral(" <") + email + u'>';
    return line;
}

QByteArray ErrorReport::formBody() const {
    return (formField("report", masked(reportText())) + u'&' +
            formField("name", infoName->text().trimmed()) + u'&' +
            formField("email", infoEmail->text().trimmed()))
        .toLatin1();
}

void ErrorReport::SendNow() {
    const QString address = errorreport::reportAddress();
    if (!address.isEmpty()) Seam<errorreport::ErrorReportHost>::get().post(address, formBody());
    hide();
}

void ErrorReport::suppress() {
    if (auto* ignored = encodedecode::ignoredErrors()) ignored->setValue(errorKey_, 2);
    hide();
}
