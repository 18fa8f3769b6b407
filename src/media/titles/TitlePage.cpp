/*
 * Makes the finished title page by replacing named placeholders in a template's text.
 * fillTitlePage sends one PageFill through the band, logo, spin and text passes, then adds the
 * pictures and takes the result out. A choice outside the known values leaves its placeholders
 * standing. Apart from the fill, GetImageData packs an image file into a data URL, and pageCall
 * writes a script call with a quoted argument.
 */
#include "media/titles/TitlePage.h"

#include <QFile>
#include <algorithm>

#include "core/encodedecode_paths.h"

namespace videotitles {
namespace {

// Holds the working copy of the page. Text put in by one set is searched by the next ones, so the
// order of calls matters.
class PageFill {
  public:
    explicit PageFill(const QString& pageTemplate) : page_(pageTemplate) {}
    // Replaces every occurrence, in any letter case. The closing "#" is part of the match, so
    // "#LogoBugOffsetX#" does not hit "#LogoBugOffsetX2#".
    void set(const char* placeholder, const QString& value) {
        page_.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
    }
    void set(const char* placeholder, int value) { set(placeholder, QString::number(value)); }
    // Moves the text out, so it must be the last call on the object.
    QString take() { return std::move(page_); }

  private:
    QString page_;
};

void fillLogo(PageFill& page, const TitlePageOptions& o) {
    page.set("#LogoBugSize#", o.logoSize);
    page.set("#LogoBugOffsetY#", o.logoPosY);
    if (o.logoAlign == 0) {
        page.set("#LogoBugAlign#", QStringLiteral("right"));
        page.set("#LogoBugOffsetX#", 0);
        // The position counts from the right here: size 10 and position 5 give 100 - 10 - 5 = 85,
        // where left alignment gives 5.
        page.set("#LogoBugOffsetX2#", 100 - o.logoSize - o.logoPosX);
    } else if (o.logoAlign == 1) {
        page.set("#LogoBugAlign#", QStringLiteral("left"));
        page.set("#LogoBugOffsetX#", 0);
        page.set("#LogoBugOffsetX2#", o.logoPosX);
    }
}

void fillSpin(PageFill& page, const TitlePageOptions& o) {
    const QString full = QStringLiteral("360deg");
    const QString none = QStringLiteral("0deg");
    page.set("#SpinX#", o.spinX ? full : none);
    page.set("#SpinY#", o.spinY ? full : none);
    // The Z keyframes are found by their name only once the marker in front of it is gone.
    if (o.spinZ) page.set("#SpinZ#", QString());
    // A higher speed gives a shorter period: 10 steps below the maximum give 1 and, for the second
    // value, 0.3333333333; 30 steps give 3 and 1.
    const double period = (kMaxSpinSpeed - o.spinSpeed) / 10.0;
    page.set("#SpinSpeed1#", QString::number(period, 'g', 10));
    page.set("#SpinSpeed2#", QString::number(period / 3.0, 'g', 10));
}

void fillText(PageFill& page, const TitlePageOptions& o) {
    page.set("#TextFont#", o.textFont);
    page.set("#TextSize#", o.textSize);
    page.set("#TextColor#", hexColor(o.textColor));
    page.set("#TextColor2#", hexColor(o.textColor, 20));
    page.set("#TextOffsetY#", o.textPosY);
    // "auto;" leaves the width automatic; the "%;" behind it is then dropped by the page.
    const QString autoWidth = QStringLiteral("auto;");
    switch (o.textAlign) {
        case 0:
            page.set("#TextAlign#", QStringLiteral("left"));
            page.set("#TextOffsetX#", o.textPosX);
            page.set("#TextOffsetX2#", autoWidth);
            break;
        case 1:
            page.set("#TextAlign#", QStringLiteral("right"));
            page.set("#TextOffsetX#", 0);
            // Counted from the other side than in the left case: position 5 gives 95.
            page.set("#TextOffsetX2#", 100 - o.textPosX);
            break;
        case 2:
            page.set("#TextAlign#", QStringLiteral("center"));
            page.set("#TextOffsetX#", 0);
            page.set("#TextOffsetX2#", autoWidth);
            break;
        default:
            break;
    }
}

void fillBand(PageFill& page, const TitlePageOptions& o) {
    page.set("#Duration#", o.duration);
    static const char* const animations[] = {"fadein", "slideup", "slideleft", "slideright",
                                             "spinin"};
    // The check keeps the index inside the table; style 2 gives "slideleft".
    if (o.animationStyle >= 0 && o.animationStyle < 5)
        page.set("#TextAnimation#", QLatin1String(animations[o.animationStyle]));
    // An option that is off keeps its placeholder, which the page's script finds unequal
    // to "true".
    const QString on = QStringLiteral("true");
    if (o.includeCoverArt) page.set("#ShowCover#", on);
    if (o.includeAlbum) page.set("#ShowAlbum#", on);
    if (o.includeYear) page.set("#ShowYear#", on);
}

}  // namespace

QString fillTitlePage(const QString& pageTemplate, const TitlePageOptions& options) {
    PageFill page(pageTemplate);
    fillBand(page, options);
    fillLogo(page, options);
    fillSpin(page, options);
    fillText(page, options);
    // The pictures go in last, so that the other passes do not walk their bytes.
    page.set("#BackgroundURL#", options.backgroundUrl);
    page.set("#LogoBugURL#", options.logoUrl);
    return page.take();
}

// Six hex digits without a leading "#". With darken 20, the colour 255, 128, 10 becomes 235, 108,
// 0 and so "EB6C00"; the floor at 0 keeps each component to two digits.
QString hexColor(const QColor& color, int darken) {
    QString text;
    for (int component : {color.red(), color.green(), color.blue()})
        text += QStringLiteral("%1").arg(std::max(0, component - darken), 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

// The empty text stands for no picture: no path, not a regular file, or a failed open or read.
QString GetImageData(const QFileInfo& file) {
    if (file.filePath().isEmpty() || !file.isFile()) return {};
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = in.readAll();
    // readAll does not report a failure itself, so without this check a partly read file would
    // pass as a whole picture.
    if (in.error() != QFileDevice::NoError) return {};
    QString type = encodedecode::extension(file);
    // The registered type is "image/jpeg"; other extensions go into the URL as they are.
    if (type.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0) type = QStringLiteral("jpeg");
    return QStringLiteral("data:image/") + type + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

// Only the value is escaped; the function name goes in unchanged. The function show with the value
// Don't gives show('Don\'t');
QString pageCall(const QString& function, const QString& value) {
    QString literal;
    literal.reserve(value.size() + 8);
    for (const QChar c : value) {
        // Each character is handled once, so a backslash added before a quote is not escaped
        // again.
        switch (c.unicode()) {
            case '\\':
                literal += QLatin1String("\\\\");
                break;
            case '\'':
                literal += QLatin1String("\\'");
                break;
            case '\r':
                literal += QLatin1String("\\r");
                break;
            case '\n':
                literal += QLatin1String("\\n");
                break;
            default:
                // Other control characters and the two script line separators would end or
                // break the literal.
                if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                    literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                else
                    literal += c;
        }
    }
    return function + QStringLiteral("('") + literal + QStringLiteral("');");
}

}  // namespace videotitles
