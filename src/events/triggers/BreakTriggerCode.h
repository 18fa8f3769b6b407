#pragma once
// The trigger code: every setting of one break trigger in one line of text, as it travels
// in an "Insert Break Serial: " event action and in a break row's "serialtrigger" meta.
//
//     [K430000S300D2.5Mic] (GO) {NEXT} (OK)
//
// "[", the port's one-letter digest (older codes: the port's row as a digit), the rows of
// baud, data bits, parity, stop bits, line end and USB trigger (one digit each), "S" and the
// timeout in seconds (older codes: "T" and three digits of minutes), "D" and the segue delay
// when above 0, "Mic" when the microphone goes on, "] (", the text sent on break, ") {", the
// awaited text, "}", and " (" reply ")" when there is a reply. The texts keep their escapes
// (%XX hexadecimal, \NNN decimal); they are converted only when sent or matched.
//
// A code without both separators is refused whole. A row digit that names no row of its list
// ends the reading there: the fields before it are read, the rest are not.
#include <QByteArray>
#include <QString>
#include <optional>

namespace triggers {

// Row counts of the code's one-digit fields.
inline constexpr int kBaudRows = 10;
inline constexpr int kBitsRows = 4;
inline constexpr int kParityRows = 3;
inline constexpr int kStopBitsRows = 3;
inline constexpr int kLineEndRows = 4;
inline constexpr int kUsbTriggerRows = 10;  // one digit holds "USB Trigger 1" to 10

// The setting as the editor's controls hold it.
struct BreakTriggerSetting {
    QString portCode = QStringLiteral("A");  // a letter A-Y, or an older code's row digit
    int baud = 4;                            // row of 300 ... 230400 (4: 9600)
    int bits = 3;                            // row of 5, 6, 7, 8
    int parity = 0;                          // None, Odd, Even
    int stopBits = 0;                        // 1, 1.5, 2
    int lineEnd = 0;                         // CR, LF, CR+LF, None
    int usbTrigger = 0;                      // "USB Trigger 1" + row
    QString timeout = QStringLiteral("0");   // seconds as typed; 0 or empty: none
    QString segueDelay = QStringLiteral("0.0");
    bool micOn = false;
    QString send = QStringLiteral("*0OR1P");
    QString receive = QStringLiteral("*010");
    QString reply;
};

// The code of a setting whose port's digest is `portCode`.
QString encodeTriggerCode(const BreakTriggerSetting& setting);

// What a code holds, read in the code's order: the port, then the six one-digit rows (baud,
// data bits, parity, stop bits, line end, USB trigger), then the texts, the timeout and the
// delay (as the editor shows them: "300", "" for 0; "2.5", ".0" for 0) and the microphone.
struct DecodedTriggerCode {
    BreakTriggerSetting setting;
    // How many of the six rows name a row of their list; the reading stopped before the
    // first that does not, and nothing after it was read.
    int rowsRead = kCodeRows;
    static constexpr int kCodeRows = 6;
    bool whole() const { return rowsRead == kCodeRows; }
};
// None when the code lacks "] (" or ") {".
std::optional<DecodedTriggerCode> decodeTriggerCode(const QString& code);

// A text the code could not carry back whole: the separator the text holds, or empty when
// it is fine. The escapes %29 ")", %7D "}" and %7B "{" write these characters safely.
QString unsafeSeparatorIn(const QString& send, const QString& receive, const QString& reply);

// The escapes of a trigger text turned into the bytes they stand for: for n from 255 down to
// 0, "%" + n in hexadecimal (letter case ignored) and then "\" + n in decimal become byte n,
// so the longest form wins. Other text stays, as UTF-8.
QByteArray convertEscapedHexOrDec(const QString& text);
// Bytes 0-32 and 128-255 written as "\" + decimal, for log lines.
QString convertExtASCIIToEscaped(const QByteArray& bytes);

// The number a text starts with (0 when none), as the code's readers take it.
double leadingNumber(const QString& text);

// The failsafe period of a code in ms: "S" seconds, "T" minutes, otherwise 305000; 0 for a
// timeout of 0 (no fail-safe).
qint64 failSafePeriodMs(const QString& code);
// Whether the code asks for the microphone (before its first "]", letter case ignored).
bool codeWantsMic(const QString& code);
// The reply text of a code: after "} (" up to the next ")"; empty when none.
QString codeReply(const QString& code);
// A break row's code arms the listener only with both separators.
bool codeArms(const QString& code);

}  // namespace triggers
