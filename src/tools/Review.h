#pragma once
// The web dialog's one entry point: a page of the product's site, the user guide or the
// release notes, shown in the desktop's browser (which then follows the page's links,
// mail and store links included, with the desktop's default applications). An empty address
// shows the site's rating and feedback page. Main thread.
#include <QString>
#include <QUrl>

namespace Review {

// "https://<host>/ratedialog/".
QUrl ratingPage();
// The address a call shows: `url` as given (a local path as a file address), the rating
// page when it is empty.
QUrl pageAddress(const QString& url);
// Shows the page in the desktop's browser and keeps its address as the dialog's first.
void ShowWebDialog(const QString& url);
// The address of the last call, after defaulting; empty before the first.
QString initialURL();

}  // namespace Review
