// Filling the title page from the options and carrying script texts to it.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSaveFile>

#include "controls/ZuImageWell.h"
#include "controls/ZuSlider.h"
#include "core/CatchAll.h"
#include "core/RuntimeException.h"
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

QString VideoTitleOptions::pageFile() {
    return QDir(encodedecode::logsFolder()).filePath(QStringLiteral("NowPlayingOverlay.html"));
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

// The page inlines its pictures, which can make it larger than a page handed over as text
// may be; it is written beside the cover file and loaded from there.
void VideoTitleOptions::loadPageIntoView() {
    QSaveFile out(pageFile());
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit())
        throw IOException(QStringLiteral("The title page could not be written to ") + pageFile());
    webView->loadPage(QUrl::fromLocalFile(pageFile()));
}

void VideoTitleOptions::SendCommand(const QString& command) {
    if (webView) webView->runScript(command);
}
