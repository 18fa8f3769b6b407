#pragma once
// Where the sound server (PulseAudio, or PipeWire's pulse server) plays the outside players'
// sound: the server's sink that stands for one of the program's output devices, and the
// move of the streams that running programs play onto another sink. The server's own tool
// is run with an argument list (never a shell string), each call bounded by a time-out; with
// no server, or one that does not answer, nothing is found and nothing moves.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundserver {

// A sink as the server lists it.
struct Sink {
    QString name;         // the server's id, what PULSE_SINK names
    QString description;  // what a person is shown
    QString alsaCard;     // the sound card and device behind it, when it is one
    QString alsaDevice;
};

// The sink among `sinks` for an output device as the program's output choices name it: a sink
// of that name or description, or the sink of the card and device a hardware device's name
// ends with ("… (hw:1,0)"). Empty for the server's default output: an empty name, the
// server's own devices ("default", "pulse", "sysdefault") and names no sink answers to.
QString sinkFor(const QString& deviceName, const std::vector<Sink>& sinks);

// Where the outside players are to play: the sink of an output device, or, for a channel
// pair above 1+2, the sink that the server describes as the device's name, a space and the
// pair ("Desk 3+4"), where it has one.
struct Route {
    QString device;
    QString pairDescription;  // empty: no pair asked for
};
struct Routed {
    QString sink;            // empty: the server's default
    bool pairFound = false;  // a sink of the pair's description was found
};
// The route among `sinks`: the pair's sink when there is one, else the device's (sinkFor).
Routed resolve(const Route& route, const std::vector<Sink>& sinks);

// The server's sinks, asked now (none without a server): the caller waits for the server, so
// the program asks on a worker only.
std::vector<Sink> sinks();

// Resolves the route over the server's sinks and moves every stream the processes play
// there, on the worker, so that the caller never waits for the server; `done` then runs on
// the main thread with the outcome (never before this call has returned). The caller keeps
// whatever `done` reaches alive, or lets `done` tell that it has gone.
void route(const Route& route, const std::vector<std::int64_t>& processIds,
           std::function<void(const Routed&)> done);

// Moves every stream that the processes play to `sink` (empty: the server's default), on a
// worker of its own so that the caller never waits for the server. Streams the processes
// open later follow PULSE_SINK as they were started with.
void moveStreams(const std::vector<std::int64_t>& processIds, const QString& sink);
// Waits at most `ms` for the moves still under way (tests, the quit).
void settle(int ms);

}  // namespace soundserver
