#pragma once
// The station run's recording of the null sink, kept on the recording's own clock: the
// seconds of sound parec has written, not the seconds that passed, so that a sound server
// that stalls (and may or may not render the time it missed once it goes on) leaves every
// moment of the run where it lies in the file. A server that dies takes its recorder with
// it: the recording goes on in a new segment once the server is back, and end() joins the segments
// into one file, the time between them as silence, so that its clock runs on across them.
// The clock at each moment the run looked is kept beside the time of day, for the play
// log's times.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <vector>

#include "support/StationListening.h"
#include "xvfb/SinkRecording.h"

namespace runrecording {

// The recording's clock against the time of day: pairs of (ms since the epoch, seconds).
struct ClockMap {
    std::vector<std::pair<qint64, double>> points;

    void note(qint64 epochMs, double seconds) {
        if (!points.empty() && epochMs - points.back().first < 200) return;
        points.push_back({epochMs, seconds});
    }
    // Where a moment of the day falls in the recording: counted back from the first point
    // looked at after it from which the recording runs on at the real pace. A stalled server
    // records nothing while it stands and renders the time it missed in a burst once it goes
    // on; what sounded (or was given to it) at a moment of the stall lies in that burst, at
    // the moment's place on the clock as it runs on after the burst. Counted on from the last
    // point before it, at the real pace and never past the next point, a moment in the stall
    // stayed at the stall's start, and a play started in the stall was read as one the
    // recording had not heard then. Past the last point: from the last point on.
    double at(const QDateTime& moment) const {
        if (points.empty()) return 0;
        const qint64 ms = moment.toMSecsSinceEpoch();
        for (std::size_t j = 0; j + 1 < points.size(); ++j) {
            if (points[j].first < ms) continue;
            const double wall = double(points[j + 1].first - points[j].first) / 1000.0;
            if (points[j + 1].second - points[j].second > wall + 0.1) continue;  // a burst
            return points[j].second - double(points[j].first - ms) / 1000.0;
        }
        return points.back().second + double(ms - points.back().first) / 1000.0;
    }
};

class RunRecording {
  public:
    RunRecording(QString path, QProcessEnvironment env) : path_(std::move(path)), env_(env) {
        wall_.start();
        begin();
    }

    // Seconds of sound recorded so far, over every segment.
    double seconds() const {
        if (!segment_) return segmentStart_;
        return segmentStart_ + segmentSeconds(segmentPath(segments_ - 1));
    }
    // The segment being written now, for the reads of what is on air lately.
    QString livePath() const { return segmentPath(segments_ - 1); }
    // The whole recording, once end() has joined its segments.
    QString path() const { return path_; }

    // The time of day at the recording's start, from the clock's first point.
    QDateTime started() const { return started_; }
    const ClockMap& clock() const { return map_; }
    // Notes the clock against the time of day now, and gives the clock.
    double look() {
        const double t = seconds();
        map_.note(QDateTime::currentMSecsSinceEpoch(), t);
        return t;
    }

    // The server went: the segment ends where its recorder stopped.
    void serverGone() {
        segmentStart_ = seconds();
        goneAtMs_ = wall_.elapsed();
        segment_.reset();
    }
    // The server is back: a new segment begins after as much time as the server was gone.
    void serverBack() {
        segmentStart_ += double(wall_.elapsed() - goneAtMs_) / 1000.0;
        begin();
    }

    // Stops the recorder and joins the segments into path(); false when a segment could not be
    // read.
    bool end() {
        if (segment_) segment_->end();
        segmentStart_ = seconds();
        segment_.reset();
        return join();
    }

  private:
    void begin() {
        segment_ = std::make_unique<sinkrecording::SinkRecording>(segmentPath(segments_), env_);
        starts_.push_back(segmentStart_);
        ++segments_;
        if (!started_.isValid()) {
            started_ = QDateTime::currentDateTime().addMSecs(-qint64(seconds() * 1000));
            map_.note(QDateTime::currentMSecsSinceEpoch(), seconds());
        }
    }
    QString segmentPath(int segment) const {
        return segment == 0 ? path_ + QStringLiteral(".seg0")
                            : path_ + QStringLiteral(".seg%1").arg(segment);
    }
    static qint64 dataOffset(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? stationlistening::detail::dataOffset(file) : -1;
    }
    static double segmentSeconds(const QString& path) {
        const qint64 data = dataOffset(path);
        if (data < 0) return 0;
        return double((QFileInfo(path).size() - data) / 4) / stationlistening::kRate;
    }

    // One WAV of 48 kHz 16-bit stereo: each segment at its start, silence between.
    bool join() {
        QFile out(path_);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        out.write(QByteArray(44, '\0'));
        qint64 frames = 0;
        for (int p = 0; p < segments_; ++p) {
            const qint64 startFrame = qint64(starts_[std::size_t(p)] * stationlistening::kRate);
            if (startFrame > frames) {
                out.write(QByteArray((startFrame - frames) * 4, '\0'));
                frames = startFrame;
            }
            QFile segment(segmentPath(p));
            const qint64 data = dataOffset(segmentPath(p));
            if (data < 0 || !segment.open(QIODevice::ReadOnly)) continue;
            segment.seek(data);
            while (!segment.atEnd()) {
                const QByteArray block = segment.read(1 << 20);
                const qsizetype whole = block.size() / 4 * 4;
                out.write(block.constData(), whole);
                frames += whole / 4;
            }
            segment.close();
            QFile::remove(segmentPath(p));
        }
        out.seek(0);
        out.write(header(frames));
        return true;
    }
    static QByteArray header(qint64 frames) {
        const auto le32 = [](quint32 v) {
            const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
            return QByteArray(b, 4);
        };
        const auto le16 = [](quint16 v) {
            const char b[2] = {char(v), char(v >> 8)};
            return QByteArray(b, 2);
        };
        const quint32 bytes = quint32(frames * 4);
        return "RIFF" + le32(36 + bytes) + "WAVEfmt " + le32(16) + le16(1) + le16(2) +
               le32(stationlistening::kRate) + le32(stationlistening::kRate * 4) + le16(4) +
               le16(16) + "data" + le32(bytes);
    }

    QString path_;
    QProcessEnvironment env_;
    std::unique_ptr<sinkrecording::SinkRecording> segment_;
    std::vector<double> starts_;
    int segments_ = 0;
    double segmentStart_ = 0;
    qint64 goneAtMs_ = 0;
    QElapsedTimer wall_;
    QDateTime started_;
    ClockMap map_;
};

}  // namespace runrecording
