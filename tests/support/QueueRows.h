#pragma once
// The rows of the program's play queue by their tracks' unique IDs, top to bottom: the same
// across two runs of the program, whose record numbers may differ.
#include <QString>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"

namespace queuerows {

inline std::vector<QString> uniqueIDs(form1& w) {
    ZuList& queue = *w.cPlaylist()->list();
    std::vector<QString> ids;
    for (int row = 1; row <= queue.listCount; ++row)
        ids.push_back(zuDbMod::zuData().UniqueID(queue.recordAt(row), 0));
    return ids;
}

}  // namespace queuerows
