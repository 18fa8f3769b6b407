/*
 * Runs the server's event tool in the background and calls back when its output reports a new
 * playback stream.
 */
#include "platform/audio/NewStreamWatch.h"

namespace soundserver {

NewStreamWatch::NewStreamWatch(std::function<void()> opened) : opened_(std::move(opened)) {
    QObject::connect(&tool_, &QProcess::readyReadStandardOutput, [this] { readEvents(); });
}

NewStreamWatch::~NewStreamWatch() {
    if (tool_.state() == QProcess::NotRunning) return;
    tool_.kill();
    tool_.waitForFinished(2000);
}

void NewStreamWatch::start() {
    if (tool_.state() != QProcess::NotRunning) return;
    tool_.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
}

void NewStreamWatch::readEvents() {
    bool opened = false;
    // A line still incomplete stays buffered until more output arrives.
    while (tool_.canReadLine()) {
        const QByteArray line = tool_.readLine();
        if (line.contains("'new' on sink-input")) opened = true;
    }
    // Called once per batch, however many streams it announced.
    if (opened && opened_) opened_();
}

}  // namespace soundserver
