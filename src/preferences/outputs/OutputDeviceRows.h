#pragma once
// The rows of an output device pop-up and their choice: devices listed under names made
// unique (" 2", " 3", ...), the parallel lists of engine IDs, stable ids and channel counts,
// the channel pairs a device offers, and the row a rebuild selects again (the stored
// choice, else the device in use, else the system's default output). Names compare without
// regard to letter case.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/audio/OutputDeviceSource.h"

namespace outputdevices {

struct DeviceRows {
    QStringList rows;  // the leading rows first, then one per device
    int leading = 0;   // rows before the first device
    std::vector<std::int64_t> ids;
    QStringList uids;
    std::vector<int> channels;

    // The device row of entry i, and back (-1 for a leading row or none).
    int rowOf(int entry) const { return entry < 0 ? -1 : entry + leading; }
    int entryOf(int row) const;
};

DeviceRows listRows(const std::vector<OutputDevice>& devices, const QStringList& leadingRows = {});

// "1+2", "3+4", ... for the channel count: at most eight pairs, an odd count ending with a
// pair whose upper channel the device lacks, and "1+2" for a device that reports none.
QStringList channelPairs(int channels);

// The stored channel row as the settings hold it: empty or not a number reads as 0, a
// fraction is cut toward zero.
int storedChannelRow(const QString& text);

struct Choice {
    enum class Pass { Stored, InUse, Default, None };
    int row = -1;  // -1: nothing to select
    Pass pass = Pass::None;
};

// The row a rebuild selects: the last row showing the stored name, else the last showing
// the name in use, else the default device's row.
Choice choose(const DeviceRows& list, const QString& stored, const QString& inUse,
              std::uint32_t defaultDevice);

// The name a device row is applied and stored under: the two system rows keep the names
// that settings written on a Mac use for them.
QString appliedName(const QString& rowText);

}  // namespace outputdevices
