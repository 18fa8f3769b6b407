#pragma once
// The preferences window's colour refresh, as the application object asks for it when the
// desktop switches between light and dark: the preferences window's colour boxes and the
// main, log and sound-effects windows are recoloured from the theme colours. Installed by the
// program; the default has no windows to recolour.
#include "platform/Seam.h"

class ColourRefresh {
  public:
    virtual ~ColourRefresh() = default;
    virtual void updateColorsRefresh() = 0;
};

class ColourRefreshDefaults final : public ColourRefresh {
  public:
    void updateColorsRefresh() override {}
};
template <>
struct SeamDefault<ColourRefresh> {
    using type = ColourRefreshDefaults;
};
