#pragma once
// The title page that the overlay shows over the video: an HTML template with "#Name#"
// placeholders (matched without regard to letter case), filled from the overlay options,
// with its pictures carried inside as data addresses, and the script commands that hand the
// page the playing track. Pure functions; any thread.
#include <QColor>
#include <QFileInfo>
#include <QString>

namespace videotitles {

// The option values the page is filled from. A pop-up index that names no item leaves its
// group of placeholders in the page.
struct TitlePageOptions {
    QString backgroundUrl;  // data address of the band's background picture, or empty
    QString logoUrl;        // data address of the logo bug, or empty
    int logoSize = 15;
    int logoPosX = 5;
    int logoPosY = 5;
    int logoAlign = 0;  // 0 right, 1 left
    bool spinX = false;
    bool spinY = false;
    bool spinZ = false;
    int spinSpeed = 150;  // 0 to kMaxSpinSpeed; faster when higher
    QString textFont = QStringLiteral("Helvetica");
    int textSize = 30;
    QColor textColor = QColor(255, 255, 255);
    int textPosX = 5;
    int textPosY = 5;
    int textAlign = 0;       // 0 left, 1 right, 2 center
    int duration = 10;       // seconds
    int animationStyle = 0;  // fade, slide up, slide left, slide right, spin
    bool includeCoverArt = false;
    bool includeAlbum = true;
    bool includeYear = false;
};

inline constexpr int kMaxSpinSpeed = 300;

// The page template, lines separated by carriage returns.
const QString& titlePageTemplate();

// The template filled from `options`.
QString fillTitlePage(const QString& pageTemplate, const TitlePageOptions& options);

// A colour as six upper-case hexadecimal digits (red, green, blue), each component first
// lowered by `darken` and held at 0.
QString hexColor(const QColor& color, int darken = 0);

// The picture file as "data:image/<extension>;base64,<bytes>" ("jpg" in any case becomes
// "jpeg"); empty for no file, a missing one or one that cannot be read.
QString GetImageData(const QFileInfo& file);

// One call of a page function with a text argument: "name('value');", the value escaped so
// that the page receives its exact text and no value can end the string literal.
QString pageCall(const QString& function, const QString& value);

}  // namespace videotitles
