// The pane's footer: the row count and time text, the row-layout button and the warning
// sign with its report.
#include <QEvent>

#include "controls/PlaylistPaneHost.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuButton.h"
#include "controls/ZuLabelColor.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"

QString cPlaylistControl::rowsIconOf(int mode) {
    return QStringLiteral("iRowsDisplayed%1").arg(mode + 1);
}

void cPlaylistControl::updateCount(int count) {
    myCount = count;
    updateTime_Count();
}

void cPlaylistControl::updateTime(const QString& text) {
    // The list's time text brings its leading ", "; a bare time still reads as one.
    myTime =
        text.isEmpty() || text.startsWith(QLatin1String(", ")) ? text : QStringLiteral(", ") + text;
    updateTime_Count();
}

void cPlaylistControl::updateTime_Count() {
    // The list's time text brings its own leading ", ".
    footer_->caption = QString::number(myCount) +
                       (myCount == 1 ? QStringLiteral(" item") : QStringLiteral(" items")) + myTime;
    if (isVisible()) footer_->update();
}

void cPlaylistControl::rowsDisplayedPlist_MouseUp() {
    PaneList* shown = listFilteredVisible() ? listFiltered_ : list_;
    const int next = list_->mode == 2 ? 0 : list_->mode + 1;
    rowsDisplayedPlist_->pdf = rowsIconOf(next);
    rowsDisplayedPlist_->update();
    list_->mode = next;
    listFiltered_->mode = next;
    shown->Draw();
    shown->listIndex(false, shown->listIndex());
}

void cPlaylistControl::setReportText(const QString& text) {
    reportText_ = text;
    reportWarning_->setText(QStringLiteral("⚠"));
    QFont font = reportWarning_->font();
    font.setPixelSize(20);
    reportWarning_->setFont(font);
    reportWarning_->setGeometry(progressWheel_->x() - 1, progressWheel_->y() - 2, 22, 20);
    reportWarning_->setVisible(!text.isEmpty());
}

// A toggle: a report window holding any text (this pane's report, or another part's) is
// faded out and closed; an empty one shows this pane's report.
void cPlaylistControl::toggleReport() {
    PaneReportWindow& window = Seam<PaneReportWindow>::get();
    if (!window.text().isEmpty()) {
        window.closeReport();
        return;
    }
    if (reportText_.isEmpty()) return;
    window.showReport(reportText_);
}

void cPlaylistControl::ReportWarning_MouseUp() {
    if (reportWarning_->text() == QStringLiteral("⚠"))
        catchAll("cPlaylistControl.toggleReport", [this] { toggleReport(); });
}
