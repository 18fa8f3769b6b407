#pragma once
// Whether a track plays only through a music application: media packages, protected
// ".m4p" files in an "Apple Music" folder, and other protected files whose audio bit rate is
// above 160 kbit/s or cannot be read (no purchase record can be read on this system, which
// counts as none). For a file that exists the file is measured in-process; otherwise the
// record's stored location alone decides. No external tool or shell is run.
#include <QFileInfo>
#include <cstdint>
#include <functional>

class zuDbData;

namespace musiclibrary {

// The audio bit rate of a file in bits per second, 0 when it cannot be read.
using BitRateProbe = std::function<std::int64_t(const QString& path)>;

bool iTunesRequiredForPlayback(const QFileInfo& file, std::int64_t record, const zuDbData* db,
                               const BitRateProbe& probe = {});

}  // namespace musiclibrary
