#pragma once
// The desktop's side of the system activities as a test counts it: the reasons begun, whether
// each was to keep the display awake, and the activities in force.
#include <QDBusConnection>
#include <QList>
#include <QStringList>
#include <memory>

#include "platform/system/ActivityInhibitor.h"

class CountingInhibitor : public platform::ActivityInhibitor {
  public:
    CountingInhibitor()
        : ActivityInhibitor(QDBusConnection(QStringLiteral("none")),
                            QDBusConnection(QStringLiteral("none"))) {}
    struct Held : platform::HeldActivity {
        explicit Held(int& live) : live(live) { ++live; }
        ~Held() override { --live; }
        bool holdsSleepBlock() const override { return true; }
        bool holdsScreensaverCookie() const override { return false; }
        bool settled() const override { return true; }
        int& live;
    };
    std::unique_ptr<platform::HeldActivity> begin(const QString& reason, bool display) override {
        reasons << reason;
        displays << display;
        return std::make_unique<Held>(live);
    }
    QStringList reasons;
    QList<bool> displays;
    int live = 0;
};
