#pragma once
// An event filter of the application, made and installed once for the run (it lives as the
// application does); nothing before the application is made. Main thread only.
#include <QCoreApplication>

template <class Filter>
void installAppEventFilterOnce() {
    static Filter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new Filter;
    qApp->installEventFilter(filter);
}
