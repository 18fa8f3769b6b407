/*
 * Answers the player host by forwarding each query on the spot, keeping no copy of its own. Names,
 * the discrete switch and deck indexes come from the routing host; rows, ids and selections come
 * from the Devices page.
 */
#include "preferences/outputs/OutputHostServices.h"

#include "preferences/outputs/OutputDevicesPage.h"

using Output = OutputRoutingHost::Output;
using Popup = OutputDevicesPage::Popup;

bool OutputHostServices::discreteoutput() { return host_.discreteOutput(); }
// The name in use can differ from the row selected in the pop-up until that selection is applied.
QString OutputHostServices::outprogram() { return host_.nameInUse(Output::Playlist); }
QString OutputHostServices::outcue() { return host_.nameInUse(Output::Preview); }
QString OutputHostServices::outHotKeys() { return host_.hotKeysNameInUse(); }
std::int64_t OutputHostServices::deckCurrentChannel() { return host_.currentDeckChannel(); }
std::int64_t OutputHostServices::deckNextChannel() { return host_.nextDeckChannel(); }
std::int64_t OutputHostServices::controllerLeftChannel() { return host_.leftDeckChannel(); }
std::int64_t OutputHostServices::controllerRightChannel() { return host_.rightDeckChannel(); }

QStringList OutputHostServices::plistOutPopRows() { return page_.devices().rows; }
std::int64_t OutputHostServices::plistOutPopIndex() { return page_.selectedRow(Popup::Playlist); }
std::int64_t OutputHostServices::cueOutPopIndex() { return page_.selectedRow(Popup::Preview); }
// Minus one means no selection. devices() leaves out this pop-up's two leading rows, which matters
// when matching the index to a device.
std::int64_t OutputHostServices::hotkeyOutPopIndex() { return page_.selectedRow(Popup::HotKeys); }
std::int64_t OutputHostServices::plistOutPopChanIndex() {
    return page_.selectedChannelRow(Output::Playlist);
}
std::int64_t OutputHostServices::cueOutPopChanIndex() {
    return page_.selectedChannelRow(Output::Preview);
}
// Comes from the same rebuild as plistOutPopRows.
std::vector<std::int64_t> OutputHostServices::outDeviceIDs() { return page_.devices().ids; }
