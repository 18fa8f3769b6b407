/*
 * Turns a device listing into pop-up rows and picks the row to select again. listRows grows ids,
 * uids and channels in step, so one entry number indexes all three. Row numbers run ahead of entry
 * numbers by the count of leading rows.
 */
#include "preferences/outputs/OutputDeviceRows.h"

#include "core/encodedecode_time.h"

namespace outputdevices {

namespace {

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int lastRowNamed(const QStringList& rows, const QString& name) {
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (same(rows[i], name)) return i;
    return -1;
}

}  // namespace

int DeviceRows::entryOf(int row) const {
    const int entry = row - leading;
    // With two leading rows, row 3 is entry 1, while row 1 gives -1.
    return row < 0 || entry < 0 || entry >= int(ids.size()) ? -1 : entry;
}

DeviceRows listRows(const std::vector<OutputDevice>& devices, const QStringList& leadingRows) {
    DeviceRows list;
    list.rows = leadingRows;
    list.leading = int(leadingRows.size());
    for (const OutputDevice& d : devices) {
        if (d.channels < 1) continue;  // an input-only device
        // The leading rows are passed too, so a device name is also made unique against them.
        list.rows << uniqueDeviceName(list.rows, d.name);
        list.ids.push_back(d.id);
        list.uids << d.uid;
        list.channels.push_back(d.channels);
    }
    return list;
}

QStringList channelPairs(int channels) {
    QStringList pairs;
    // Five channels end with 5+6; twenty stop at 15+16.
    for (int i = 1; i <= channels && i < 16; i += 2)
        pairs << QString::number(i) + QLatin1Char('+') + QString::number(i + 1);
    if (pairs.isEmpty()) pairs << QStringLiteral("1+2");
    return pairs;
}

int storedChannelRow(const QString& text) {
    return int(encodedecode::truncatedWhole(encodedecode::leadingNumber(text.trimmed())));
}

Choice choose(const DeviceRows& list, const QString& stored, const QString& inUse,
              std::uint32_t defaultDevice) {
    if (const int row = lastRowNamed(list.rows, stored); row >= 0)
        return {row, Choice::Pass::Stored};
    if (const int row = lastRowNamed(list.rows, inUse); row >= 0) return {row, Choice::Pass::InUse};
    // A default of 0 means none, so it must not match an entry whose id is 0.
    for (std::size_t i = 0; i < list.ids.size(); ++i)
        if (defaultDevice != 0 && list.ids[i] == std::int64_t(defaultDevice))
            return {list.rowOf(int(i)), Choice::Pass::Default};
    return {};
}

// Other texts, including names already mapped, pass through unchanged, so applying this twice is
// harmless.
QString appliedName(const QString& rowText) {
    if (same(rowText, QStringLiteral("Alert Output")))
        return QStringLiteral("Mac OS X Audio HAL (System)");
    if (same(rowText, QStringLiteral("System Output"))) return QStringLiteral("Mac OS X Audio HAL");
    return rowText;
}

}  // namespace outputdevices
