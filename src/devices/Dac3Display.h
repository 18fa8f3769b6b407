#pragma once
// What the program sends to the DAC-3: hex-text output reports ("70 1A 03"), the display
// reset, the BPM and pitch digits, the ten-segment position bar and the time digits of each
// deck section. Values that do not fit the display's digits are held to what it can show.
#include <QByteArray>
#include <QString>
#include <functional>

class Dac3Display {
  public:
    using Send = std::function<void(const QByteArray& report)>;
    explicit Dac3Display(Send send) : send_(std::move(send)) {}

    // Split at single spaces, each token read as hexadecimal, an empty token a 00 byte.
    static QByteArray hexBytes(const QString& hex);

    void SendHex(const QString& hex) { send_(hexBytes(hex)); }
    void ResetDisplay();
    void UpdateBPM(bool left, double bpm);
    void UpdatePitch(bool left, double percent);
    void UpdatePosition(bool left, double position, double length);
    void UpdateTime(bool left, long long first, long long second, long long third, long long fourth,
                    bool fourthShown, bool mark);

    // The display key's choice: BPM (true) or pitch (false).
    bool showBPM = false;

    // The four digits of a BPM or pitch magnitude, one decimal, leading zeros blanked ("B952").
    static QString digitText(double value);

  private:
    void sendDigits(bool left, const QString& digits);
    void sendBytes(std::initializer_list<int> bytes);

    Send send_;
    int Lpos = 0;
    int Rpos = 0;
};
