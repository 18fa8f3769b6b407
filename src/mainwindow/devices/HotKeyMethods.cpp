/*
 * Holds at most one desktop-wide key grab in a function-local static and turns each press into the
 * window's segway_clicked.
 */
#include "mainwindow/devices/HotKeyMethods.h"

#include <QPointer>
#include <memory>

#include "core/CatchAll.h"
#include "mainwindow/form1.h"
#include "platform/system/GlobalHotKey.h"

namespace HotKeyMethods {
namespace {

std::unique_ptr<GlobalHotKey>& held() {
    static std::unique_ptr<GlobalHotKey> key;
    return key;
}

}  // namespace

void RegisterHotKey(form1& window, const QByteArray& display) {
    catchAll("HotKeyMethods.RegisterHotKey", [&] {
        held().reset();  // a second registration never leaves the first grab behind
        auto key = std::make_unique<GlobalHotKey>();
        // A refused grab leaves nothing held, because the earlier key is already gone by now.
        if (!key->grab(display)) return;
        // The static key can outlive the window, so each press tests this guarded pointer first.
        QPointer<form1> target(&window);
        QObject::connect(key.get(), &GlobalHotKey::pressed, key.get(), [target] {
            catchAll("HotKeyMethods.HotKeyMethod", [&] {
                if (target) target->segway_clicked();
            });
        });
        held() = std::move(key);
    });
}

void UnregisterHotKey() {
    catchAll("HotKeyMethods.UnregisterHotKey", [] { held().reset(); });
}

// Ownership stays here: the pointer dangles after the next register or unregister.
GlobalHotKey* SegueHotKey() { return held().get(); }

}  // namespace HotKeyMethods
