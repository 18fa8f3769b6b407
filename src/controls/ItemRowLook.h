#pragma once
// A row height, and where the first column's text starts, for the item views that have no
// row height of their own to set (list and tree widgets; a table takes its header's section
// size). A delegate is laid over the view's own one: it answers each row's size with the
// height and moves the first column's content right until its text starts at the offset;
// the view's own delegate still paints and edits the rows. Setting the look again only
// changes the numbers. Main thread.
class QAbstractItemView;

namespace itemrowlook {

// rowHeight in pixels (0: the rows' own height); textOffset in pixels from the row's left
// edge (0: where the style puts the text). The view repaints.
void set(QAbstractItemView* view, int rowHeight, int textOffset = 0);
// The height and offset set on the view; 0 where none was set.
int rowHeight(const QAbstractItemView* view);
int textOffset(const QAbstractItemView* view);

}  // namespace itemrowlook
