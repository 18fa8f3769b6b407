// Whether a record can only play through the scripted Music-app player.
#include "core/encodedecode_state.h"
#include "library/zuDbData.h"

std::int64_t zuDbData::needsASS(Index index, std::int64_t sortMode) const {
    if (!resolve(index, sortMode)) return 0;
    const QString& path = rec(index).mSongpath;
    const bool protectedAac = path.endsWith(QStringLiteral("m4p"), Qt::CaseInsensitive);
    // Decided by the ending alone, before the folder and system version count.
    if (path.endsWith(QStringLiteral("movpkg"), Qt::CaseInsensitive)) return 1;
    if (protectedAac && path.contains(QStringLiteral(":Apple Music:"), Qt::CaseInsensitive)) {
        return 1;
    }
    // Reached by an m4p path without ":Apple Music:" in it: 2 from macOS 10.13 on, 0 on earlier
    // systems.
    if (protectedAac && encodedecode::macOSVersion() >= 10.13) return 2;
    return 0;
}
