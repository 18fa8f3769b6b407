#pragma once
// The two lines that tell the operator of an open that failed, for the callers that open a
// library record themselves (a deck, the previews, the ambient list): a record whose stored
// path is a stream address opens as a stream, so one that failed is named as the stream that
// did not open, with its address, as the cueing names it, and never as a missing file.
#include <QFileInfo>
#include <QStringList>
#include <cstdint>

namespace openfailure {

QStringList lines(std::int64_t code, std::int64_t record, const QFileInfo& file = QFileInfo());

// The two lines as one line of the report window: a first line that ends in its own space
// ("…: ") takes no second one.
QString oneLine(const QStringList& lines);

// The record opens through the stream player (its stored path is a stream address).
bool opensAsStream(std::int64_t record);

}  // namespace openfailure
