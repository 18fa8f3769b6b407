#pragma once
// The one way a lower area reaches up. The lower area declares an interface for one need,
// whose methods are pure, and beside it a defaults class with the do-nothing (or neutral)
// forms, named by specialising SeamDefault: so the compiler names every method that an
// implementation leaves out, and an implementation that keeps some methods on the defaults
// says so by deriving from the defaults class. The higher area implements the interface and
// installs its object at start-up. Callers ask `Seam<Interface>::get()` and are served the
// installed object, or the defaults while none is installed (tests that make no window).
// Installed objects are not owned; installing nullptr restores the defaults.
//
//     class Alert { public: virtual ~Alert() = default; virtual void say(QString) = 0; };
//     class AlertDefaults : public Alert { public: void say(QString) override {} };
//     template <> struct SeamDefault<Alert> { using type = AlertDefaults; };
//     Seam<Alert>::install(&myWindowAlert);   // at start-up, on the main thread
//     Seam<Alert>::get().say(text);
//
// Installation happens on the main thread before the threads that use the seam start (or in
// tests around them); the pointer itself is atomic so a worker never reads a torn value.
#include <atomic>
#include <type_traits>

// The default object's class of an interface; specialise it for an abstract interface.
template <class Interface>
struct SeamDefault {
    using type = Interface;
};

template <class Interface>
class Seam {
    using Default = typename SeamDefault<Interface>::type;
    static_assert(std::is_abstract_v<Interface>,
                  "a seam's interface has pure methods; its defaults class serves it");
    static_assert(std::is_base_of_v<Interface, Default>,
                  "the default must implement the interface");
    static_assert(!std::is_abstract_v<Default>, "the default must be a complete implementation");

  public:
    static Interface& get() {
        Interface* current = installed_.load(std::memory_order_acquire);
        return current ? *current : defaultObject();
    }

    // Not owned. Returns the object installed before, so a test can put it back.
    static Interface* install(Interface* implementation) {
        return installed_.exchange(implementation, std::memory_order_acq_rel);
    }

    static bool isInstalled() { return installed_.load(std::memory_order_acquire) != nullptr; }

    // The default object itself, for an implementation that wants to fall back to it.
    static Interface& defaultObject() {
        static Default object;
        return object;
    }

  private:
    inline static std::atomic<Interface*> installed_{nullptr};
};

// Installs an implementation for the lifetime of a scope (tests, nested start-up steps) and
// puts back what was installed before.
template <class Interface>
class ScopedSeam {
  public:
    explicit ScopedSeam(Interface* implementation)
        : previous_(Seam<Interface>::install(implementation)) {}
    ~ScopedSeam() { Seam<Interface>::install(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

  private:
    Interface* previous_;
};
