#include "mainwindow/playlist/FormVideoWindowServices.h"

#include "mainwindow/form1.h"

FormVideoWindowServices::FormVideoWindowServices(form1& window) : w_(window) {
    Seam<VideoWindowServices>::install(this);
}

FormVideoWindowServices::~FormVideoWindowServices() {
    if (&Seam<VideoWindowServices>::get() == this) Seam<VideoWindowServices>::install(nullptr);
}

bool FormVideoWindowServices::disableCommandSpaceSegue() { return w_.disableCommandSpaceSegue; }

void FormVideoWindowServices::segway_click() { w_.segway_click(); }
