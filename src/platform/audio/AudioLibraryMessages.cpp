#include "platform/audio/AudioLibraryMessages.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/audio/AudioLog.h"

namespace audiolibrarymessages {
namespace {

// ALSA's error handler, in ALSA's own line layout ("ALSA lib file:line:(function) text").
void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    if (err != 0)
        qCDebug(lcAudio, "ALSA lib %s:%d:(%s) %s: %s", file, line, function, text,
                snd_strerror(err));
    else
        qCDebug(lcAudio, "ALSA lib %s:%d:(%s) %s", file, line, function, text);
}

void jackMessage(const char* text) { qCDebug(lcAudio, "JACK: %s", text); }

// PortAudio may be built with JACK or without it: its functions are looked up only in a
// libjack already loaded (as PortAudio's own dependency), never loaded for this.
void quietenJack() {
    void* jack = dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!jack) return;
    using Setter = void (*)(void (*)(const char*));
    for (const char* name : {"jack_set_error_function", "jack_set_info_function"}) {
        if (auto set = reinterpret_cast<Setter>(dlsym(jack, name))) set(&jackMessage);
    }
    // The handle stays open: the library must not go while its functions point here.
}

}  // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        snd_lib_error_set_handler(&alsaMessage);
        quietenJack();
    });
}

}  // namespace audiolibrarymessages
