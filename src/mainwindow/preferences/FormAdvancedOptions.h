#pragma once
// The main window's side of the Advanced page's options that act at once: the confirmation
// and pause-effect flags, the level meters, the wave views, the album artwork, the hiding of the
// interface buttons and the network settings window. Made once as a child of the window by
// `attach`; installed while it lives.
#include <QObject>

#include "platform/Seam.h"
#include "preferences/AdvancedOptionsHost.h"

class form1;

class FormAdvancedOptions final : public QObject, public AdvancedOptionsHost {
    Q_OBJECT

  public:
    static FormAdvancedOptions& attach(form1& window);

    void setNoDialogs(bool on) override;
    void setNoBreakEffect(bool on) override;
    void setDisplayVU(bool on) override;
    void setDisplayWaveView(bool on) override;
    void setShowAlbumArt(bool on) override;
    void setHideInterfaceButtons(bool on) override;
    void showNetworkSettings(QWidget* parent) override;

  private:
    explicit FormAdvancedOptions(form1& window);

    form1& w_;
    ScopedSeam<AdvancedOptionsHost> installed_{this};
};
