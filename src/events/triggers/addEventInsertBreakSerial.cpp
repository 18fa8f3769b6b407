// The window itself: its controls, the editor's flow and the setting held in the controls.
#include "events/triggers/addEventInsertBreakSerial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>

#include "controls/LabelFit.h"
#include "core/CatchAll.h"
#include "core/CloseWindowCommand.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_state.h"
#include "events/triggers/BreakTriggerHost.h"

namespace triggers {

namespace {

const char* const kSampleCode = "[K430000S0D0MIC] (*0021) {S0P,A,0,1,0,0,0,0,0} (*0011)";

template <class W>
W* placed(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* caption(QWidget* parent, const QString& text, int top) {
    auto* label = placed(new QLabel(text, parent), 20, top, 117, 20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* popup(QWidget* parent, const QStringList& rows, int selected, int left, int top,
                 int width) {
    auto* box = placed(new QComboBox(parent), left, top, width, 20);
    box->addItems(rows);
    box->setCurrentIndex(selected);
    return box;
}

void selectRow(QComboBox* box, int row) {
    if (row >= 0 && row < box->count()) box->setCurrentIndex(row);
}

}  // namespace

addEventInsertBreakSerial::addEventInsertBreakSerial(const Parts& parts, QWidget* parent)
    : QDialog(parent),
      host_(*parts.host),
      ports_(parts.ports),
      endings_{QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n"), QByteArray()},
      networkIdleMs_(parts.networkIdleMs) {
    if (!ports_) {
        ownPorts_ = std::make_unique<SerialPortList>();
        ports_ = ownPorts_.get();
    }
    network_.setConfig(parts.network);
    setWindowTitle(TR::TRAddEvent_col_InsertBreak_SerialTrigger());
    setFixedSize(394, 505);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    buildControls();
    refreshPorts();
    wireInputs();
    // In front, File > Close Window is enabled; the window has no close of its own, so the
    // command does nothing here (Continue and Cancel end the editor).
    Seam<CloseWindowCommand>::get().add(this, [] { return false; });
    if (encodedecode::serialConsoleMode()) log(QStringLiteral("Serial window opened"));
}

// The window closes with the program: the console notes it, and the network inputs stop.
addEventInsertBreakSerial::~addEventInsertBreakSerial() {
    catchAll("addEventInsertBreakSerial.Close", [&] {
        log(QStringLiteral("Serial window closed"));
        network_.close();
    });
    if (instance_ == this) instance_ = nullptr;
}

void addEventInsertBreakSerial::destroyInstance() { delete instance_; }

void addEventInsertBreakSerial::buildControls() {
    caption(this, TR::TRPort_col(), 14);
    port_ = placed(new QComboBox(this), 143, 14, 231, 20);
    caption(this, TR::TRBaud_col(), 46);
    baud_ = popup(
        this,
        {"300", "1200", "2400", "4800", "9600", "14400", "28800", "57600", "115200", "230400"}, 4,
        143, 46, 91);
    caption(this, TR::TRBits_col(), 78);
    bits_ = popup(this, {"5", "6", "7", "8"}, 3, 143, 78, 91);
    caption(this, TR::TRParity_col(), 110);
    parity_ = popup(this, {"None", "Odd", "Even"}, 0, 143, 110, 91);
    caption(this, TR::TRStopBits_col(), 142);
    stopbits_ = popup(this, {"1", "1.5", "2"}, 0, 143, 142, 91);
    caption(this, TR::TRLineEnd_col(), 174);
    lineEndBox_ = popup(this, {"CR", "LF", "CR+LF", "None"}, 0, 143, 174, 91);
    // The hint keeps its design's place and widens to its text, up to the window's margin.
    labelfit::widenWithin(
        *placed(new QLabel(QStringLiteral("(Use \\R in Send fields)"), this), 251, 175, 123, 20),
        width() - 8);
    auto* separator = placed(new QFrame(this), -3, 206, 400, 11);
    separator->setFrameShape(QFrame::HLine);

    caption(this, TR::TRSendOnBreak_col(), 228);
    send_ = placed(new QLineEdit(QStringLiteral("*0OR1P"), this), 143, 228, 160, 22);
    sendNow_ = placed(new QPushButton(TR::TRTest(), this), 315, 228, 59, 19);
    caption(this, TR::TRSegueOnReceive_col(), 262);
    receive_ = placed(new QLineEdit(QStringLiteral("*010"), this), 143, 262, 160, 22);
    caption(this, TR::TRSendOnReceive_col(), 295);
    sendOnReceive_ = placed(new QLineEdit(this), 143, 295, 160, 22);
    for (QLineEdit* text : {send_, receive_, sendOnReceive_})
        text->setToolTip(TR::TRSerialTriggerTip());

    caption(this, TR::TRSegueOnReceive_col(), 328);
    // The code keeps one digit for the button: the list offers the ten it can carry.
    QStringList buttons;
    for (int n = 1; n <= kUsbTriggerRows; ++n) buttons << QStringLiteral("USB Trigger %1").arg(n);
    hidTrigger_ = popup(this, buttons, 0, 143, 328, 160);
    hidTrigger_->setToolTip(
        QStringLiteral("Use a USB-HID device to trigger a segue, rather than a serial code."));

    caption(this, QStringLiteral("Segue Timeout:"), 361);
    timeout_ = placed(new QLineEdit(QStringLiteral("0"), this), 143, 360, 51, 22);
    timeout_->setMaxLength(4);
    // Whole seconds only: a text that reads as no number would write no timeout at all, and
    // the break would then wait for its trigger without end.
    timeout_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), timeout_));
    timeout_->setToolTip(QStringLiteral("For no timeout, use \"0\" seconds."));
    placed(new QLabel(TR::TRseconds(), this), 202, 361, 74, 20);
    caption(this, QStringLiteral("Segue Delay:"), 394);
    segueDelay_ = placed(new QLineEdit(QStringLiteral("0.0"), this), 143, 393, 51, 22);
    segueDelay_->setMaxLength(3);
    segueDelay_->setPlaceholderText(QStringLiteral("0.0"));
    // "#.#": a digit, a point and a digit, each optional while typing.
    segueDelay_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d?\\.?\\d?")), segueDelay_));
    segueDelay_->setToolTip(QStringLiteral(
        "The delay after receiving a trigger to segue past the break track. The default is 0.0 "
        "seconds."));
    placed(new QLabel(TR::TRseconds(), this), 202, 394, 74, 20);
    micOn_ =
        placed(new QCheckBox(QStringLiteral("Turn Mic on during break"), this), 143, 426, 235, 20);

    cancel_ = placed(new QPushButton(TR::TRCancel(), this), 202, 465, 80, 20);
    continue_ = placed(new QPushButton(TR::TRContinue(), this), 294, 465, 80, 20);
    continue_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        catchAll("addEventInsertBreakSerial.Cancel.Action", [&] { Cancel_Action(); });
    });
    connect(continue_, &QPushButton::clicked, this, [this] {
        catchAll("addEventInsertBreakSerial.ContinueButton.Action",
                 [&] { ContinueButton_Action(); });
    });
    connect(sendNow_, &QPushButton::clicked, this, [this] {
        catchAll("addEventInsertBreakSerial.SendNow.Action", [&] { SendNow_Action(); });
    });

    // The serial console, shown only in serial console mode.
    debugUpdateSettings_ =
        placed(new QPlainTextEdit(QString::fromLatin1(kSampleCode), this), 246, 46, 141, 59);
    QFont small = debugUpdateSettings_->font();
    small.setPointSize(10);
    debugUpdateSettings_->setFont(small);
    debugSegue_ = placed(new QPushButton(QStringLiteral("Seg"), this), 246, 107, 57, 19);
    debugAddBreak_ = placed(new QPushButton(QStringLiteral("Add Break"), this), 315, 107, 71, 19);
    debugSend_ = placed(new QLineEdit(QStringLiteral("*0021"), this), 246, 130, 141, 22);
    debugSendNow_ = placed(new QPushButton(QStringLiteral("Send"), this), 315, 153, 71, 19);
    connect(debugUpdateSettings_, &QPlainTextEdit::textChanged, this, [this] {
        catchAll("addEventInsertBreakSerial.debugUpdateSettings.TextChange",
                 [&] { updateSettingsUsingEventCodes(debugUpdateSettings_->toPlainText()); });
    });
    connect(debugSendNow_, &QPushButton::clicked, this, [this] {
        catchAll("addEventInsertBreakSerial.debugSendNow.Action",
                 [&] { sendData(debugSend_->text()); });
    });
    connect(debugAddBreak_, &QPushButton::clicked, this, [this] {
        catchAll("addEventInsertBreakSerial.debugAddBreak.Action",
                 [&] { host_.addBreak(debugUpdateSettings_->toPlainText()); });
    });
    connect(debugSegue_, &QPushButton::clicked, this, [this] {
        catchAll("addEventInsertBreakSerial.debugSegue.Action", [&] {
            host_.segue();
            show();
        });
    });
    showConsole(encodedecode::serialConsoleMode());
}

void addEventInsertBreakSerial::showConsole(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{debugUpdateSettings_, debugSend_,
                                                      debugSendNow_, debugAddBreak_, debugSegue_})
        w->setVisible(on);
}

void addEventInsertBreakSerial::log(const QString& text) const {
    if (encodedecode::serialConsoleMode()) host_.debugLog(text);
}

// ---- The editor ----

QString addEventInsertBreakSerial::dialog() {
    myevent_.clear();
    refreshPorts();
    useNetworkInputs();
    exec();
    closeIdleNetworkInputs();
    return myevent_;
}

void addEventInsertBreakSerial::ContinueButton_Action() {
    const QString unsafe =
        unsafeSeparatorIn(send_->text(), receive_->text(), sendOnReceive_->text());
    if (!unsafe.isEmpty()) {
        // The code could not carry the text back whole: the window stays open.
        host_.showMessage(QStringLiteral("A trigger text may not contain \"%1\": write ) as %29, "
                                         "} as %7D and { as %7B.")
                              .arg(unsafe));
        return;
    }
    myevent_ = QStringLiteral("Insert Break Serial: ") + triggerCode();
    hide();
}

void addEventInsertBreakSerial::Cancel_Action() { hide(); }

// ---- The setting ----

void addEventInsertBreakSerial::refreshPorts() {
    const QString selected = port_->currentText();
    const QStringList names = ports_->names();
    if (names == QStringList([&] {
            QStringList rows;
            for (int i = 0; i < port_->count(); ++i) rows << port_->itemText(i);
            return rows;
        }()))
        return;
    port_->clear();
    port_->addItems(names);
    const int keep = names.indexOf(selected);
    port_->setCurrentIndex(keep >= 0 ? keep : (names.isEmpty() ? -1 : 0));
}

void addEventInsertBreakSerial::setPortUsingIndexOrCode(const QString& portCode) {
    bool number = false;
    const int row = portCode.toInt(&number);
    if (number && row >= 0) {
        selectRow(port_, row);
        return;
    }
    for (int i = 0; i < port_->count(); ++i) {
        if (encodedecode::ZuDigestMini(port_->itemText(i)) == portCode) {
            port_->setCurrentIndex(i);
            return;
        }
    }
}

bool addEventInsertBreakSerial::updateSettingsUsingEventCodes(const QString& code) {
    const std::optional<DecodedTriggerCode> decoded = decodeTriggerCode(code);
    if (!decoded) {
        const QString message = QStringLiteral("Invalid Serial Trigger setting: ") + code;
        if (encodedecode::serialConsoleMode())
            host_.debugLog(message);
        else
            host_.reportLine(message);
        return false;
    }
    const BreakTriggerSetting& s = decoded->setting;
    setPortUsingIndexOrCode(s.portCode);
    QComboBox* const boxes[] = {baud_, bits_, parity_, stopbits_, lineEndBox_, hidTrigger_};
    const int rows[] = {s.baud, s.bits, s.parity, s.stopBits, s.lineEnd, s.usbTrigger};
    for (int i = 0; i < decoded->rowsRead; ++i) selectRow(boxes[i], rows[i]);
    // The fields before a row that is not there keep their new values; the caller hears of it.
    if (!decoded->whole())
        throw OutOfBoundsException(
            QStringLiteral("Serial Trigger setting %1: character %2 names no row of its list")
                .arg(code)
                .arg(3 + decoded->rowsRead));
    send_->setText(s.send);
    receive_->setText(s.receive);
    sendOnReceive_->setText(s.reply);
    timeout_->setText(s.timeout);
    segueDelay_->setText(s.segueDelay);
    micOn_->setChecked(s.micOn);
    return true;
}

BreakTriggerSetting addEventInsertBreakSerial::setting() const {
    BreakTriggerSetting s;
    s.portCode =
        encodedecode::ZuDigestMini(port_->currentIndex() >= 0 ? port_->currentText() : QString());
    s.baud = baud_->currentIndex();
    s.bits = bits_->currentIndex();
    s.parity = parity_->currentIndex();
    s.stopBits = stopbits_->currentIndex();
    s.lineEnd = lineEndBox_->currentIndex();
    s.usbTrigger = hidTrigger_->currentIndex();
    s.timeout = timeout_->text();
    s.segueDelay = segueDelay_->text();
    s.micOn = micOn_->isChecked();
    s.send = send_->text();
    s.receive = receive_->text();
    s.reply = sendOnReceive_->text();
    return s;
}

QString addEventInsertBreakSerial::triggerCode() const { return encodeTriggerCode(setting()); }

QByteArray addEventInsertBreakSerial::lineEnd() const {
    const int row = lineEndBox_->currentIndex();
    return row >= 0 && row < endings_.size() ? endings_[row] : QByteArray();
}

// ---- The transport's break ----

void addEventInsertBreakSerial::armBreak(const QString& code) {
    hide();
    inUse_ = true;
    refreshPorts();
    updateSettingsUsingEventCodes(code);
    useNetworkInputs();
    // Sent directly: a held Alt key at this moment must not turn the send into a console
    // toggle, or the device would never hear that the break began.
    sendData(QString());
    hide();
}

void addEventInsertBreakSerial::endBreak(const QString& code) {
    // A delay still running would segue past the track after the break.
    segueDelayTimer_.stop();
    // Every trigger break disarms at its end, also when its code does not read: a later match
    // must not cut what plays then.
    const auto disarm = qScopeGuard([this] {
        inUse_ = false;
        closeIdleNetworkInputs();
    });
    // The reply is the code's own: a code that does not read leaves the controls as they
    // were, and their texts are not this break's.
    if (const QString reply = codeReply(code); !reply.isEmpty()) {
        hide();
        inUse_ = true;
        updateSettingsUsingEventCodes(code);
        receive_->clear();
        sendData(reply);
        hide();
    }
}

}  // namespace triggers
