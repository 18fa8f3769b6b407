#pragma once
// What the web command server asks of the main window, on the main thread. The program's
// main window installs its implementation; the defaults do nothing and say so.
#include <QString>

#include "platform/Seam.h"

namespace network {

class WebCommandTarget {
  public:
    virtual ~WebCommandTarget() = default;
    // form1.segway_click.
    virtual void segue() = 0;
    // form1.insertBreak at the next position, every time, without the replace question (no
    // one at the station's screen answers it for a remote request); false when there is no
    // playlist to insert into.
    virtual bool insertBreak() = 0;
    // The phrase search of `text` and the insert of its match as the next row; false when
    // nothing matches.
    virtual bool insertSearch(const QString& text) = 0;
    // The next record of the category (shoeboxGetNextRecord) inserted as the next row with
    // the meta "category"; false when the category gives none.
    virtual bool insertCategory(const QString& category) = 0;
    virtual void setRules(bool on) = 0;
    virtual bool rulesOn() = 0;
    // form1.adminmode and the FileAdminMode check.
    virtual void setAdminMode(bool on) = 0;
    // EventsEnable.
    virtual void setEventsEnabled(bool on) = 0;
};

class WebCommandTargetDefaults final : public WebCommandTarget {
  public:
    void segue() override {}
    bool insertBreak() override { return false; }
    bool insertSearch(const QString&) override { return false; }
    bool insertCategory(const QString&) override { return false; }
    void setRules(bool) override {}
    bool rulesOn() override { return false; }
    void setAdminMode(bool) override {}
    void setEventsEnabled(bool) override {}
};

}  // namespace network

template <>
struct SeamDefault<network::WebCommandTarget> {
    using type = network::WebCommandTargetDefaults;
};
