#include "controls/HeldButtonRepeat.h"

#include <QGuiApplication>

#include "controls/ZuButton.h"
#include "core/CatchAll.h"
#include "core/encodedecode_repeat.h"

HeldButtonRepeat::HeldButtonRepeat(ZuButtonMod::ZuButton* button, const char* name,
                                   std::function<void()> step)
    : QObject(button), name_(name), step_(std::move(step)) {
    look_.setInterval(1000 / 60);
    connect(button, &ZuButtonMod::ZuButton::MouseDown, this, [this] { pressed(); });
    connect(button, &ZuButtonMod::ZuButton::MouseDrag, this, [this] { held(); });
    connect(button, &ZuButtonMod::ZuButton::MouseUp, this, [this] { look_.stop(); });
    connect(&look_, &QTimer::timeout, this, [this] {
        // The release may have happened outside the button, which then raises no MouseUp.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            look_.stop();
            return;
        }
        held();
    });
}

void HeldButtonRepeat::pressed() {
    catchAll(name_, [this] {
        encodedecode::AutoRepeatDelayExpired(0);  // restarts the pace; its answer is not used
        look_.start();
        step_();
    });
}

void HeldButtonRepeat::held() {
    catchAll(name_, [this] {
        if (encodedecode::AutoRepeatDelayExpired(kRepeatTicks)) step_();
    });
}
