#pragma once
// The break trigger window: one hidden instance that is both the editor of a break trigger
// setting (shown modally by the event editor) and the live engine of trigger breaks and
// "Port Trigger" events. Its controls are the one store of the current setting: the code
// is decoded into them, encoded from them, and the sender and listener read them when they
// act. It owns the serial line, the network inputs, the receive buffers (one a sender) and
// their timers.
//
// The network inputs open only while they are used: while a trigger break waits, while the
// editor is shown, and for a while after each "Port Trigger" check of the event engine.
#include <QDialog>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "events/triggers/BreakTriggerCode.h"
#include "events/triggers/TriggerBuffers.h"
#include "platform/triggers/NetworkTriggerInputs.h"
#include "platform/triggers/SerialLink.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace triggers {

class BreakTriggerHost;

// The report-window texts of input errors by their codes (SerialLink, NetworkTriggerInputs);
// empty for the codes that report nothing (0, and 102 for a closed network connection).
QString serialErrorMessage(int code);
QString socketErrorMessage(int number);

class addEventInsertBreakSerial final : public QDialog {
    Q_OBJECT
  public:
    // How long the network inputs stay open after the last "Port Trigger" check.
    static constexpr int kNetworkIdleMs = 10000;

    struct Parts {
        BreakTriggerHost* host = nullptr;       // not owned; required
        const SerialPortList* ports = nullptr;  // not owned; null: the system's list
        NetworkTriggerConfig network;
        int networkIdleMs = kNetworkIdleMs;
    };

    explicit addEventInsertBreakSerial(const Parts& parts, QWidget* parent = nullptr);
    ~addEventInsertBreakSerial() override;

    // The program's one window, made on first use with the main window's host and the
    // listen address and allowed senders of the settings; null before and once destroyed.
    static addEventInsertBreakSerial& instance();
    static addEventInsertBreakSerial* existing() { return instance_; }
    // The port list the program's one window reads (null: the system's), taken when the
    // window is made; tests stand a pseudo-terminal for a serial port through it.
    static void setProgramPortsForTesting(const SerialPortList* ports) { programPorts_ = ports; }
    static const SerialPortList* programPorts() { return programPorts_; }
    static void destroyInstance();

    // ---- The editor ----
    // Shows the window modally with the setting it holds and returns when it is hidden:
    // "Insert Break Serial: " followed by the code after Continue, empty otherwise.
    QString dialog();
    QString myevent() const { return myevent_; }
    void ContinueButton_Action();
    void Cancel_Action();

    // ---- The setting (the controls) ----
    // Sets the controls from a code. A code without its separators changes nothing and is
    // reported (false). A row digit that names no row leaves the controls before it set and
    // throws OutOfBoundsException to the caller.
    bool updateSettingsUsingEventCodes(const QString& code);
    void setPortUsingIndexOrCode(const QString& portCode);
    BreakTriggerSetting setting() const;
    QString triggerCode() const;
    // Rebuilds the port list from the system, keeping the selected port when it is there.
    void refreshPorts();
    QByteArray lineEnd() const;

    // ---- Sending ----
    // Sends the text (the Send on Break text when empty) on the serial port of the setting,
    // opened by name; at most 3 attempts to open it. Never waits for the device.
    void sendData(const QString& text);
    void SendNow_Action();

    // ---- Listening ----
    // One check: drains the inputs and looks for the awaited text. Empty argument: the break
    // trigger (never true); otherwise a port trigger's text, true when it arrived.
    bool CheckBuffer(const QString& awaited);
    bool inUse() const { return inUse_; }

    // ---- The transport's break ----
    // A trigger break begins: armed, the code loaded, its Send on Break text sent. A code
    // that does not read throws before anything is sent.
    void armBreak(const QString& code);
    // The trigger break ends (whichever way): the segue delay stopped, the reply sent,
    // and the listener disarmed.
    void endBreak(const QString& code);

    // ---- Parts, for the serial console and tests ----
    SerialLink& serial() { return serial_; }
    NetworkTriggerInputs& network() { return network_; }
    TriggerBuffers& buffers() { return buffers_; }
    QTimer& segueDelayTimer() { return segueDelayTimer_; }
    QComboBox* port() const { return port_; }
    QComboBox* baud() const { return baud_; }
    QComboBox* bits() const { return bits_; }
    QComboBox* parity() const { return parity_; }
    QComboBox* stopbits() const { return stopbits_; }
    QComboBox* LineEnd() const { return lineEndBox_; }
    QComboBox* HIDTriggerButton() const { return hidTrigger_; }
    QLineEdit* send() const { return send_; }
    QLineEdit* receive() const { return receive_; }
    QLineEdit* sendOnReceive() const { return sendOnReceive_; }
    QLineEdit* timeout() const { return timeout_; }
    QLineEdit* segueDelay() const { return segueDelay_; }
    QCheckBox* MicOn() const { return micOn_; }
    QPushButton* SendNow() const { return sendNow_; }
    QPushButton* ContinueButton() const { return continue_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPlainTextEdit* debugUpdateSettings() const { return debugUpdateSettings_; }
    QLineEdit* debugSend() const { return debugSend_; }
    QPushButton* debugSendNow() const { return debugSendNow_; }
    QPushButton* debugAddBreak() const { return debugAddBreak_; }
    QPushButton* debugSegue() const { return debugSegue_; }

  private:
    void buildControls();
    void wireInputs();
    void log(const QString& text) const;
    void showConsole(bool on);
    void toggleSerialConsole();
    void useNetworkInputs();
    void closeIdleNetworkInputs();
    void drainInputs();
    bool matchBreakTrigger();
    void triggered();
    void logUnmatched();
    SerialLine lineFromControls() const;
    QByteArray payloadOf(const QString& text) const;
    void serialFailed(int code);
    void networkFailed(const QString& input, int number);
    // A sender the allow-list refuses: a line in the report window, once per input and
    // address.
    void senderRefused(const QString& input, const QString& sender);

    inline static addEventInsertBreakSerial* instance_ = nullptr;
    inline static const SerialPortList* programPorts_ = nullptr;

    BreakTriggerHost& host_;
    const SerialPortList* ports_;
    std::unique_ptr<SerialPortList> ownPorts_;
    SerialLink serial_;
    NetworkTriggerInputs network_;
    TriggerBuffers buffers_;
    QTimer recheckBuffer_;
    QTimer segueDelayTimer_;
    QTimer networkIdle_;
    const QList<QByteArray> endings_;
    const int networkIdleMs_;
    bool inUse_ = false;
    bool checking_ = false;
    bool portsAnnounced_ = false;
    QSet<QString> refusedTold_;  // input and address of each refused sender told of
    QString myevent_;

    QComboBox* port_ = nullptr;
    QComboBox* baud_ = nullptr;
    QComboBox* bits_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* stopbits_ = nullptr;
    QComboBox* lineEndBox_ = nullptr;
    QComboBox* hidTrigger_ = nullptr;
    QLineEdit* send_ = nullptr;
    QLineEdit* receive_ = nullptr;
    QLineEdit* sendOnReceive_ = nullptr;
    QLineEdit* timeout_ = nullptr;
    QLineEdit* segueDelay_ = nullptr;
    QCheckBox* micOn_ = nullptr;
    QPushButton* sendNow_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPlainTextEdit* debugUpdateSettings_ = nullptr;
    QLineEdit* debugSend_ = nullptr;
    QPushButton* debugSendNow_ = nullptr;
    QPushButton* debugAddBreak_ = nullptr;
    QPushButton* debugSegue_ = nullptr;
};

}  // namespace triggers
