/*
 * Answers the player host's questions about outputs by reading the main window and the Devices
 * page at the moment of each call. It keeps nothing but references to the two, so a changed name,
 * deck or selection shows in the next answer, and both must outlive its use.
 */
#include "mainwindow/outputs/FormOutputServices.h"

#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/outputs/OutputDevicesPage.h"

namespace {
// A null deck gives -1, so callers must be ready for a value that is no player index.
std::int64_t channelOf(const Controler* deck) { return deck ? deck->Channel : -1; }
}  // namespace

bool FormOutputServices::discreteoutput() { return w_.discreteoutput; }
QString FormOutputServices::outprogram() { return w_.outprogram; }
QString FormOutputServices::outcue() { return w_.outcue; }
QString FormOutputServices::outHotKeys() { return w_.outHotKeys; }
std::int64_t FormOutputServices::deckCurrentChannel() { return channelOf(w_.DeckCurrent); }
std::int64_t FormOutputServices::deckNextChannel() { return channelOf(w_.DeckNext); }
std::int64_t FormOutputServices::controllerLeftChannel() { return channelOf(w_.ControllerLeft); }
std::int64_t FormOutputServices::controllerRightChannel() { return channelOf(w_.ControllerRight); }

QStringList FormOutputServices::plistOutPopRows() { return page_.devices().rows; }
std::int64_t FormOutputServices::plistOutPopIndex() {
    return page_.selectedRow(OutputDevicesPage::Popup::Playlist);
}
// What the host calls cue is Preview on the page, here and for the channel row.
std::int64_t FormOutputServices::cueOutPopIndex() {
    return page_.selectedRow(OutputDevicesPage::Popup::Preview);
}
std::int64_t FormOutputServices::hotkeyOutPopIndex() {
    return page_.selectedRow(OutputDevicesPage::Popup::HotKeys);
}
std::int64_t FormOutputServices::plistOutPopChanIndex() {
    return page_.selectedChannelRow(OutputDevicesPage::Output::Playlist);
}
std::int64_t FormOutputServices::cueOutPopChanIndex() {
    return page_.selectedChannelRow(OutputDevicesPage::Output::Preview);
}
// Read from devices() apart from plistOutPopRows: rows and ids belong together only if the list
// did not change between the two calls.
std::vector<std::int64_t> FormOutputServices::outDeviceIDs() { return page_.devices().ids; }
