#include "mainwindow/preferences/FormAdvancedOptions.h"

#include "controls/ZuButton.h"
#include "controls/ZualbumArt.h"
#include "controls/Zuvu.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "network/network1.h"

FormAdvancedOptions& FormAdvancedOptions::attach(form1& window) {
    auto* found = window.findChild<FormAdvancedOptions*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormAdvancedOptions(window);
}

FormAdvancedOptions::FormAdvancedOptions(form1& window) : QObject(&window), w_(window) {}

void FormAdvancedOptions::setNoDialogs(bool on) { w_.nodialogs = on; }

void FormAdvancedOptions::setNoBreakEffect(bool on) { w_.nobreakeffect = on; }

void FormAdvancedOptions::setDisplayVU(bool on) {
    w_.displayVU = on;
    if (w_.vuMeter()) w_.vuMeter()->setVisible(on);
    // The next track's meter follows only while the layout uses it.
    if (w_.vuMeterNext() && w_.vuMeterNext()->mode) w_.vuMeterNext()->setVisible(on);
    w_.resized_draw();
}

// The strips themselves are shown or hidden by the wave viewer switch; here the window is
// laid out again around them.
void FormAdvancedOptions::setDisplayWaveView(bool on) {
    w_.displayWaveView = on;
    w_.resized_draw();
}

void FormAdvancedOptions::setShowAlbumArt(bool on) {
    const bool mixerShown = w_.mixerButt() && w_.mixerButt()->value();
    if (w_.AlbumArt()) w_.AlbumArt()->setVisible(mixerShown ? on : true);
    if (w_.AlbumArtNext()) w_.AlbumArtNext()->setVisible(on);
    w_.resized_draw();
}

void FormAdvancedOptions::setHideInterfaceButtons(bool on) { w_.startup.hideInterfaceButtons = on; }

void FormAdvancedOptions::showNetworkSettings(QWidget* parent) {
    network::network1::instance().dialog(parent);
}
