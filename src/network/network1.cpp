#include "network/network1.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/UiServices.h"
#include "core/encodedecode_settings.h"
#include "network/WebCommandToken.h"
#include "platform/Seam.h"

namespace network {
namespace {

network1* theWindow = nullptr;

void reportLine(const QString& line) {
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

}  // namespace

network1& network1::instance() {
    if (!theWindow) theWindow = new network1;  // kept for the run
    return *theWindow;
}

bool network1::exists() { return theWindow != nullptr; }

network1::network1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("network1"));
    setWindowTitle(tr("Network"));
    KelvaraSystemName = new QLineEdit(this);
    KelvaraSystemName->setObjectName(QStringLiteral("KelvaraSystemName"));
    KelvaraSystemName->setText(encodedecode::resRead(SettingsIds::SystemName));
    EnableWebCommands = new QCheckBox(tr("Accept web commands"), this);
    EnableWebCommands->setObjectName(QStringLiteral("EnableWebCommands"));
    EnableWebCommands->setChecked(encodedecode::resRead(SettingsIds::WebCommandsEnabled) ==
                                  QLatin1String("1"));
    where_ = new QLabel(this);
    token_ = new QLineEdit(this);
    token_->setReadOnly(true);
    token_->setObjectName(QStringLiteral("WebCommandToken"));
    renew_ = new QPushButton(tr("New Token"), this);
    renew_->setObjectName(QStringLiteral("RenewWebCommandToken"));

    auto* tokenRow = new QHBoxLayout;
    tokenRow->addWidget(token_, 1);
    tokenRow->addWidget(renew_);
    auto* form = new QFormLayout(this);
    form->addRow(tr("System name:"), KelvaraSystemName);
    form->addRow(EnableWebCommands);
    form->addRow(tr("Listening on:"), where_);
    form->addRow(tr("Command token:"), tokenRow);

    connect(EnableWebCommands, &QCheckBox::toggled, this, [this] {
        catchAll("network1.EnableWebCommands.Action", [this] { EnableWebCommands_Action(); });
    });
    connect(KelvaraSystemName, &QLineEdit::editingFinished, this, [this] {
        catchAll("network1.KelvaraSystemName.TextChanged", [this] {
            encodedecode::resWrite(KelvaraSystemName->text().trimmed(), SettingsIds::SystemName, {},
                                   true);
        });
    });
    connect(renew_, &QPushButton::clicked, this, [this] {
        catchAll("network1.RenewToken.Action", [this] {
            QString error;
            if (renewWebCommandToken(&error).isEmpty())
                reportLine(QStringLiteral("The web command token could not be stored: ") + error);
            else if (server_.isListening())
                startServer();
            showState();
        });
    });
    showState();
}

network1::~network1() = default;

WebCommandServer::Options network1::optionsFromSettings(QString* error) {
    WebCommandServer::Options o;
    const QHostAddress address(encodedecode::resRead(SettingsIds::WebCommandsAddress).trimmed());
    if (!address.isNull()) o.address = address;
    bool ok = false;
    const int port = encodedecode::resRead(SettingsIds::WebCommandsPort).trimmed().toInt(&ok);
    if (ok && port > 0 && port < 65536) o.port = quint16(port);
    o.token = ensureWebCommandToken(error);
    return o;
}

void network1::startServer() {
    QString error;
    const WebCommandServer::Options options = optionsFromSettings(&error);
    if (options.token.isEmpty())
        reportLine(QStringLiteral("Web commands that change the station are refused: no command "
                                  "token could be kept (%1).")
                       .arg(error));
    QString why;
    if (!server_.start(options, &why))
        reportLine(QStringLiteral("The web command server could not listen on %1 port %2: %3")
                       .arg(options.address.toString())
                       .arg(options.port)
                       .arg(why));
}

void network1::initNetwork() {
    if (encodedecode::resRead(SettingsIds::WebCommandsEnabled) == QLatin1String("1")) startServer();
    showState();
}

void network1::EnableWebCommands_Action() {
    const bool on = EnableWebCommands->isChecked();
    encodedecode::resWrite(on ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::WebCommandsEnabled, {}, true);
    if (on)
        startServer();
    else
        server_.stop();
    showState();
}

void network1::closeNetwork() { server_.stop(); }

void network1::showState() {
    if (server_.isListening()) {
        QString error;
        const WebCommandServer::Options o = optionsFromSettings(&error);
        where_->setText(QStringLiteral("%1 port %2").arg(o.address.toString()).arg(server_.port()));
        token_->setText(QString::fromLatin1(o.token));
    } else {
        where_->setText(tr("not listening"));
        token_->clear();
    }
    renew_->setEnabled(server_.isListening());
}

void network1::dialog(QWidget* parent) {
    if (parent && parentWidget() != parent) setParent(parent, Qt::Dialog);
    showState();
    show();
    raise();
}

}  // namespace network
