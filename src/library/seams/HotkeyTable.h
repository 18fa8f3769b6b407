#pragma once
// The main window's sound-effect hot keys, which the library file stores with the records
// they play and the Kelvara tag carries. The window installs it; by default there are none.
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class HotkeyTable {
  public:
    using Index = std::int64_t;
    virtual ~HotkeyTable() = default;
    // The entries in table order: key text and record.
    virtual QList<QPair<QString, Index>> hotkeys() = 0;
    virtual void clearHotkeys() = 0;
    virtual void addHotkey(const QString& key, Index record) = 0;
};

class HotkeyTableDefaults : public HotkeyTable {
  public:
    QList<QPair<QString, Index>> hotkeys() override { return {}; }
    void clearHotkeys() override {}
    void addHotkey(const QString&, Index) override {}
};
template <>
struct SeamDefault<HotkeyTable> {
    using type = HotkeyTableDefaults;
};
