/*
 * Gathers the main window's figures for a problem report and sends the report's form body from a
 * background thread. The figures are read on the caller's thread, while a post is only queued, and
 * the destructor waits for what is queued.
 */
#include "mainwindow/network/FormErrorReport.h"

#include <QThreadPool>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "mainwindow/form1.h"
#include "network/CurlTransfer.h"

namespace {

// One pool of its own: a slow report server never holds a worker another job waits for.
QThreadPool& posts() {
    // Created on first use and never deleted, so waitForPosts is what drains it. Its single thread
    // sends reports one after another.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

}  // namespace

FormErrorReport::FormErrorReport(std::function<form1*()> window) : window_(std::move(window)) {}

FormErrorReport::~FormErrorReport() { waitForPosts(); }

errorreport::WindowFigures FormErrorReport::windowFigures() {
    errorreport::WindowFigures figures;
    form1* w = window_();
    // Without a window the figures keep their defaults.
    if (!w) return figures;
    if (w->cLibrary() && w->cLibrary()->list())
        figures.libraryRows = w->cLibrary()->list()->listCount;
    if (w->cPlaylist() && w->cPlaylist()->list())
        figures.playlistRows = w->cPlaylist()->list()->listCount;
    figures.playing = w->playlistStarted;
    figures.discrete = w->discreteoutput;
    return figures;
}

void FormErrorReport::post(const QString& url, const QByteArray& formBody) {
    // Captured by value, since the job can run after the caller's strings are gone.
    posts().start([url, formBody] {
        catchAll("ErrorReport.SendNow", [&] {
            // One time-out of 60 seconds, for the connection and the answer alike.
            network::TransferLimits limits;
            limits.connectTimeoutS = 60;
            limits.stallTimeoutS = 60;
            limits.totalTimeoutS = 60;
            limits.maxBytes = 1024 * 1024;
            network::post(url, formBody, "application/x-www-form-urlencoded", limits);
        });
    });
}

void FormErrorReport::waitForPosts() { posts().waitForDone(); }
