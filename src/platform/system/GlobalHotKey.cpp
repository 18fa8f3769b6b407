/*
 * Grabs Super+Space on the X root window over a private xcb connection and turns its key presses
 * into the pressed() signal. grab() builds a Connection locally and hands it to c_ only once every
 * step has succeeded, so a failed attempt cleans up after itself. From then on a socket notifier
 * calls readEvents() whenever the server sends something. close(), the destructor and a new grab()
 * all release through the Connection's destructor.
 */
#include "platform/system/GlobalHotKey.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>

namespace {

constexpr xcb_keysym_t kSpace = 0x0020;
// The lock modifiers a grab must also cover: Caps Lock and Num Lock (Mod2 on PC servers).
constexpr std::uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                           XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t kSuper = XCB_MOD_MASK_4;

// The first key code that carries the keysym in the server's keyboard map, or 0.
xcb_keycode_t keycodeFor(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The reply is one flat array with perCode keysyms for each key code, starting at the lowest
    // code. With first 8 and perCode 7, code 65 has i = 57 and its keysyms start at index 399.
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), std::uint8_t(count)), nullptr);
    if (map == nullptr) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int i = 0; i < count && found == 0; ++i)
        for (int j = 0; j < perCode; ++j)
            if (syms[i * perCode + j] == keysym) {
                found = xcb_keycode_t(first + i);
                break;
            }
    std::free(map);
    return found;
}

}  // namespace

struct GlobalHotKey::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    xcb_keycode_t key = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    // Also runs for a half-built Connection when grab() returns early, hence the tests of xcb and
    // key. The notifier goes first, because disconnecting closes the descriptor it watches.
    ~Connection() {
        notifier.reset();
        if (xcb == nullptr) return;
        if (key != 0)
            for (std::uint16_t locks : kLockVariants)
                xcb_ungrab_key(xcb, key, root, std::uint16_t(kSuper | locks));
        xcb_flush(xcb);
        xcb_disconnect(xcb);
    }
};

GlobalHotKey::GlobalHotKey() = default;

GlobalHotKey::~GlobalHotKey() { close(); }

bool GlobalHotKey::active() const { return c_ != nullptr; }

void GlobalHotKey::close() { c_.reset(); }

bool GlobalHotKey::grab(const QByteArray& display) {
    // Released before any check, so a failed grab() leaves no earlier grab in place.
    close();
    if (display.isEmpty() && QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
    auto c = std::make_unique<Connection>();
    c->xcb = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(c->xcb)) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c->xcb)).data;
    if (screen == nullptr) return false;
    c->root = screen->root;
    c->key = keycodeFor(c->xcb, kSpace);
    if (c->key == 0) return false;
    // Each variant is checked: BadAccess means another program holds the combination.
    bool refused = false;
    // X matches a grab's modifiers exactly, so each lock state needs its own: masks 64, 66, 80 and
    // 82.
    for (std::uint16_t locks : kLockVariants) {
        xcb_generic_error_t* error = xcb_request_check(
            c->xcb, xcb_grab_key_checked(c->xcb, 1, c->root, std::uint16_t(kSuper | locks), c->key,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error != nullptr) {
            refused = true;
            std::free(error);
        }
    }
    if (refused) return false;  // the connection's end releases what was grabbed
    c->notifier =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c->xcb), QSocketNotifier::Read);
    connect(c->notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
    c_ = std::move(c);
    return true;
}

void GlobalHotKey::readEvents() {
    if (!c_) return;
    // Presses are counted first and emitted after the loop, since a slot may call close() and
    // destroy the connection being read.
    int presses = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_->xcb)) {
        // The mask drops the top bit, which marks events sent by another client.
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) ++presses;
        std::free(event);
    }
    if (xcb_connection_has_error(c_->xcb)) {
        // The display went away: nothing more will come.
        c_->notifier->setEnabled(false);
        return;
    }
    for (int i = 0; i < presses; ++i) emit pressed();
}
