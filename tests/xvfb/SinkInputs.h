#pragma once
// The streams this process plays into the sound server, as the server holds them (pactl):
// the sink each plays on and its volume.
#include <unistd.h>

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace sinkinputs {

inline QByteArray pactl(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("pactl"), arguments);
    tool.waitForFinished(10000);
    return tool.exitCode() == 0 ? tool.readAllStandardOutput() : QByteArray();
}

struct SinkInput {
    int index = -1;  // -1: none
    QString sink;    // the sink's name
    int volumePercent = -1;
};

// The last sink input this process opened under the media name (libvlc's: "audio stream").
inline SinkInput last(const QString& mediaName = QStringLiteral("audio stream")) {
    QHash<int, QString> sinks;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(pactl({"--format=json", "list", "sinks"})).array())
        sinks[v[QLatin1String("index")].toInt()] = v[QLatin1String("name")].toString();
    SinkInput found;
    const QString pid = QString::number(::getpid());
    for (const QJsonValue& v :
         QJsonDocument::fromJson(pactl({"--format=json", "list", "sink-inputs"})).array()) {
        const QJsonValue properties = v[QLatin1String("properties")];
        if (properties[QLatin1String("application.process.id")].toString() != pid ||
            properties[QLatin1String("media.name")].toString() != mediaName ||
            v[QLatin1String("index")].toInt() < found.index)
            continue;
        const QJsonObject volume = v[QLatin1String("volume")].toObject();
        const double value =
            volume.isEmpty() ? -1 : volume.begin()->toObject()[QLatin1String("value")].toDouble();
        found = {v[QLatin1String("index")].toInt(), sinks.value(v[QLatin1String("sink")].toInt()),
                 int(value * 100 / 65536 + 0.5)};
    }
    return found;
}

}  // namespace sinkinputs
