#pragma once
// The main window follows the theme colours: it registers as a colour receiver while it
// lives, and each notification paints its background in the theme's low background colour.
// Made once as a child of the window by `attach`. Main thread.
#include <QObject>

#include "controls/SkinColor.h"

class form1;

class FormThemeColour final : public QObject, public SkinColor::actionNotificationReceiver {
    Q_OBJECT

  public:
    static FormThemeColour& attach(form1& window);
    // The window's background takes SkinColor::GlobalBackColorLow and repaints.
    void PerformAction() override;

  private:
    explicit FormThemeColour(form1& window);
    form1& w_;
    SkinColor::ColorReceiverScope receiver_{this};
};
