// The main window's event engine, made on first use.
#include "mainwindow/events/Form1Events.h"
#include "mainwindow/form1.h"

Form1Events& form1::eventEngine() {
    if (!eventEngine_) eventEngine_ = std::make_unique<Form1Events>(*this);
    return *eventEngine_;
}
