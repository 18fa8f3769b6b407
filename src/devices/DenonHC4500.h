#pragma once
// The Denon DN-HC4500's two deck displays, written with three-byte control changes (status
// B0 for the left deck, B1 for the right): the title and BPM texts as pairs of 4-bit halves,
// the time, the pitch, the position and the blanking of a section. Only the position is
// sent on change; everything else goes out in full on every call. Main thread only.
#include <QString>
#include <cstdint>
#include <functional>

class DenonHC4500 {
  public:
    using Send = std::function<void(int status, int controller, int value)>;
    explicit DenonHC4500(Send send) : send_(std::move(send)) {}

    // The range the device's position bar takes (0 at the start, at the end the last step).
    static constexpr int kPositionSteps = 100;

    void ResetDisplay(bool left);
    void UpdateTrackName(bool left, const QString& text);
    void UpdateBPM(bool left, double bpm);
    void UpdatePitch(bool left, double pitch);
    void UpdateTime(bool left, std::int64_t intro, std::int64_t minutes, std::int64_t seconds,
                    std::int64_t hundredths, bool showHundredths, bool remaining);
    void UpdatePosition(bool left, double position, double length);

  private:
    static int status(bool left) { return left ? 0xB0 : 0xB1; }
    // Twelve characters of the title area or of the BPM area.
    void sendText(bool left, const QByteArray& text, bool title);

    Send send_;
    int lastPositionLeft_ = 0;
    int lastPositionRight_ = 0;
};
