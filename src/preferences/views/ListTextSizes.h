#pragma once
// The sizes the program's lists take from the list text size: the track lists and the
// larger list boxes use the size itself with a row a little taller than its text; the
// compact list boxes (open playlists, categories, sound effects) a smaller text and row.
#include <QString>

namespace prefs {

struct ListTextSizes {
    int size = 0;              // the chosen text size in points
    int fullRowHeight = 0;     // the text's measured height plus 4
    int compactSize = 0;       // the size itself below 11, 11 up to 14, 4 less from 15 on
    int compactRowHeight = 0;  // the compact size plus 45 % of it, rounded up
    int categoryOffset = 0;    // where the category names start: 95 % of the compact row
};

ListTextSizes listTextSizesFor(int size, double measuredTextHeight);

// The height of a line of text in the list font ("System": the system font) at the size.
double measuredTextHeight(const QString& fontface, int size);

}  // namespace prefs
