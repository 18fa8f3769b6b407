// Lookups over the rows' meta texts (key TAB value CR lines, keys without case).
#include "controls/ZuListModel.h"

int ZuListModel::firstRowWithoutMetaKey(const QString& key) const {
    for (int row = cueOffset + 1; row <= listCount; ++row) {
        if (rowMeta(row, key).isEmpty()) return row - cueOffset;
    }
    return listCount - cueOffset + 1;
}
