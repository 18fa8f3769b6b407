// The main window's outputs: made after the settings are loaded and the decks have their
// player indexes, so that the stored device choices are applied to the right players.
#include "mainwindow/form1.h"
#include "mainwindow/preferences/FormOutputs.h"

void form1::outputs_Open() { outputs_ = std::make_shared<FormOutputs>(*this); }
