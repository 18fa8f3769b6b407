/*
 * Checks that a Seam hands out an installed object when there is one and otherwise the default its
 * SeamDefault specialization names. Installing is static, per interface type, so it outlasts a
 * test's locals; both tests therefore end with the default back in place, one by installing null
 * and the other by leaving a scope.
 */
#include <gtest/gtest.h>

#include "platform/Seam.h"

namespace {

class Greeter {
  public:
    virtual ~Greeter() = default;
    virtual int greet() = 0;
};

class GreeterDefaults : public Greeter {
  public:
    int greet() override { return 0; }
};

class Counter {
  public:
    virtual ~Counter() = default;
    virtual int count() = 0;
};

class ZeroCounter : public Counter {
  public:
    int count() override { return 0; }
};

class Loud : public GreeterDefaults {
  public:
    int greet() override { return 7; }
};

class Five : public Counter {
  public:
    int count() override { return 5; }
};

}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// enclosing its template.
template <>
struct SeamDefault<Greeter> {
    using type = GreeterDefaults;
};
template <>
struct SeamDefault<Counter> {
    using type = ZeroCounter;
};

TEST(Seam, ServesTheDefaultUntilInstalledAndAgainAfterRemoval) {
    EXPECT_FALSE(Seam<Greeter>::isInstalled());
    EXPECT_EQ(Seam<Greeter>::get().greet(), 0);
    Loud loud;
    EXPECT_EQ(Seam<Greeter>::install(&loud), nullptr);
    EXPECT_EQ(Seam<Greeter>::get().greet(), 7);
    // Installing returns the pointer it displaces.
    EXPECT_EQ(Seam<Greeter>::install(nullptr), &loud);
    EXPECT_EQ(Seam<Greeter>::get().greet(), 0);
}

TEST(Seam, AbstractInterfaceUsesItsNamedDefaultAndScopesRestore) {
    EXPECT_EQ(Seam<Counter>::get().count(), 0);
    Five five;
    {
        ScopedSeam<Counter> scoped(&five);
        EXPECT_EQ(Seam<Counter>::get().count(), 5);
    }
    EXPECT_EQ(Seam<Counter>::get().count(), 0);
}
