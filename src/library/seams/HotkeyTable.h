#pragma once
// The main window's sound-effect hot keys, which the library file stores with the records
// they play and the Kelvara tag carries. The window installs it; by default there are none.
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

#include "core/Seam.h"

class HotkeyTable {
  public:
    using Index = std::int64_t;
    virtual ~HotkeyTable() = default;
    // The entries in table order: key text and record.
    virtual QList<QPair<QString, Index>> hotkeys() { return {}; }
    virtual void clearHotkeys() {}
    virtual void addHotkey(const QString& key, Index record) {
        (void)key;
        (void)record;
    }
};
