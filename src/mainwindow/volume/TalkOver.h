#pragma once
// Microphone talk-over: switching on lights the microphone button, starts the pass-through
// and ducks the master volume in steps of 15 to the master volume times
// sqrt((256 - attenuation) / 256); switching off raises it again in steps of 15 to the level
// it had at the switch-on, then turns the button off and stops the pass-through. The first
// step of each ramp re-applies the present level, the last one sets its end level exactly.
// A toggle during the switch-on ramp switches off from where the ramp stands; a toggle
// during the switch-off ramp is ignored. A ramp whose level somebody else moved (Volume Up or
// Down, the knob, a controller, an event) ends where they left it, the switch-off still
// turning the button off and stopping the pass-through. A microphone still live after the
// switch-off (the sound server kept it) lights the button and ducks the music again under it,
// until a later switch-off takes it away. The steps are driven from outside (a timer).
#include <functional>

class TalkOver {
  public:
    static constexpr int kStep = 15;

    struct Ports {
        std::function<double()> masterVolume;
        std::function<void(int)> setMasterVolume;
        std::function<int()> attenuation;  // 0 (no ducking) .. 256 (silence)
        std::function<bool()> buttonLit;
        std::function<void(bool)> lightButton;
        std::function<void()> startPassThrough;
        std::function<void()> stopPassThrough;
    };

    explicit TalkOver(Ports ports) : p_(std::move(ports)) {}

    void toggle();
    // The microphone is still live after the switch-off: the talk-over is on again.
    void stillLive();
    // The next level of a running ramp; false once none runs.
    bool step();
    bool ramping() const { return ramp_ != Ramp::None; }
    // The master volume without the talk-over's ducking: while it is on (or ramping), the level
    // a switch-off returns to, else `master`.
    double levelWithout(double master) const { return on_ ? before_ : master; }

    // The ducked level for a master volume and an attenuation.
    static int duckedLevel(double master, int attenuation);

  private:
    enum class Ramp { None, Down, Up };
    void switchOn();
    void switchOff();
    // Ramps from the present level down to the ducked level of `from`.
    void duck(double from);
    // Applies the ramp's present level, or its end level once the next would pass it.
    void applyOrEnd();
    void apply(int level);
    // Ends the ramp, switching off when it was the switch-off's.
    void end();

    Ports p_;
    Ramp ramp_ = Ramp::None;
    int level_ = 0;
    int target_ = 0;
    int before_ = 0;   // the master volume at the last switch-on
    int applied_ = 0;  // the level the ramp last set
    bool on_ = false;  // switched on, and not switched off to its end since
};
