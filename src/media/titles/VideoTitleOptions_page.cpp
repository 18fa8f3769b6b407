// Filling the title page from the options and carrying script texts to it.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "controls/ZuImageWell.h"
#include "controls/ZuSlider.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "media/titles/VideoTitleOptions.h"

namespace {

QFileInfo wellFile(const ZuImageWell* well) {
    return well->hasImageFile() ? well->imageFile() : QFileInfo();
}

}  // namespace

videotitles::TitlePageOptions VideoTitleOptions::pageOptions() const {
    videotitles::TitlePageOptions o;
    o.backgroundUrl = videotitles::GetImageData(wellFile(backWell));
    o.logoUrl = videotitles::GetImageData(wellFile(bugWell));
    o.logoSize = logoSize->value();
    o.logoPosX = logoPosX->value();
    o.logoPosY = logoPosY->value();
    o.logoAlign = logoAlign->currentIndex();
    o.spinX = spinLogoX->isChecked();
    o.spinY = spinLogoY->isChecked();
    o.spinZ = spinLogoZ->isChecked();
    o.spinSpeed = spinLogoSpeed->value();
    o.textFont = textFont;
    o.textSize = textSize->value();
    o.textColor = textColor;
    o.textPosX = textPosX->value();
    o.textPosY = textPosY->value();
    o.textAlign = textAlign->currentIndex();
    o.duration = duration->value();
    o.animationStyle = animationStyle->currentIndex();
    o.includeCoverArt = includeCoverArt->isChecked();
    o.includeAlbum = includeAlbum->isChecked();
    o.includeYear = includeYear->isChecked();
    return o;
}

void VideoTitleOptions::ApplyChanges() {
    catchAll("VideoTitleOptions.ApplyChanges", [&] {
        // The page is stored whole or not at all: the overlay never gets half a page.
        html = videotitles::fillTitlePage(htmlOrig->text(), pageOptions());
        if (!webView) return;
        loadPageIntoView();
        // The freshly loaded page shows one pass of the band: a preview of the look.
        previewDelay_.start();
    });
}

// The page is handed to the view as text, with the logs folder as its base address (a
// folder's address ends in a slash), so that its relative addresses name files there.
void VideoTitleOptions::loadPageIntoView() {
    webView->loadPage(html,
                      QUrl::fromLocalFile(QDir(encodedecode::logsFolder()).absolutePath() + u'/'));
}

void VideoTitleOptions::SendCommand(const QString& command) {
    if (webView) webView->runScript(command);
}
