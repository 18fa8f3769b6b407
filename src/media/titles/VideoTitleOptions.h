#pragma once
// The "Overlay Options" window and the now-playing title overlay it carries.
//
// The window (made hidden, living for the whole run) holds the overlay's options: the
// background and logo pictures, the logo's size, offset, alignment and spin, the text colour,
// typeface, size, offset and alignment, the time the titles stay up, their animation and
// whether album and year show. Every option is kept in a numbered setting, read when the
// window is made and stored when it changes. Apply, OK (also Return and Escape) and the
// close box fill the title page from the options.
//
// The overlay is a frameless, translucent window laid over the player host's video window
// with a web view of the title page. It is made the first time it is asked for while the
// video shows, fades in once, follows the video window, and every 3 s looks whether a new
// track plays, then hands the page its title, artist, album, year and cover.
// Main thread only; the timer actions run inside the catch-all.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "media/titles/TitlePage.h"
#include "media/titles/TitlePageView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ColorWell;
class TypefaceMenu;
class VideoTitlesHost;
class ZuImageWell;
class ZuSlider;

class VideoTitleOptions : public QWidget {
    Q_OBJECT
  public:
    // The settings of the options.
    enum Setting : std::int64_t {
        kTextColor = 3338,
        kLogoFile = 3339,
        kBackgroundFile = 3340,
        kTypeface = 3341,
        kTextPosX = 3342,
        kTextPosY = 3343,
        kTextSize = 3344,
        kTextAlign = 3345,
        kOverlayOn = 3346,
        kDuration = 3347,
        kAnimation = 3348,
        kIncludeAlbum = 3349,
        kIncludeYear = 3350,
        kIncludeCoverArt = 3351,
        kLogoSize = 3352,
        kLogoPosX = 3353,
        kLogoPosY = 3354,
        kLogoAlign = 3355,
        kSpinSpeed = 3356,
        kSpinX = 3357,
        kSpinY = 3358,
        kSpinZ = 3359,
    };

    VideoTitleOptions(VideoTitlesHost& host, TitlePageViewFactory makeView,
                      QWidget* parent = nullptr);
    ~VideoTitleOptions() override;

    // The overlay.
    void ShowNowPlayingOverlay();
    void HideNowPlayingOverlay();
    bool overlayOn() const;
    bool overlayExists() const { return winOverlay != nullptr; }
    void setOverlayVisible(bool visible);
    // Brings the options up for the operator.
    void showDialog();

    // The title page.
    void ApplyChanges();
    void SendCommand(const QString& command);
    videotitles::TitlePageOptions pageOptions() const;

    // The timer actions (the timers call them; tests may too).
    void fadeTick();
    void pollTick();

    // The colour well's click, and the shared colour panel's announcements for "ambient".
    void TextColorUpdate();
    // Before the typeface list opens: the installed fonts, once.
    void typefaceMenuMouseDown();
    // At quit: the sliders stored, the overlay hidden for the last time.
    void closeForQuit();

    // The controls and timers, by name.
    QCheckBox* OverlayOn = nullptr;
    ZuImageWell* backWell = nullptr;
    ZuImageWell* bugWell = nullptr;
    ZuSlider* logoSize = nullptr;
    ZuSlider* logoPosX = nullptr;
    ZuSlider* logoPosY = nullptr;
    QComboBox* logoAlign = nullptr;
    QCheckBox* spinLogoX = nullptr;
    QCheckBox* spinLogoY = nullptr;
    QCheckBox* spinLogoZ = nullptr;
    ZuSlider* spinLogoSpeed = nullptr;
    ColorWell* TextColorWell = nullptr;
    TypefaceMenu* typefaceMenu = nullptr;
    ZuSlider* textSize = nullptr;
    QLabel* textSizeLabel = nullptr;
    ZuSlider* textPosX = nullptr;
    ZuSlider* textPosY = nullptr;
    QComboBox* textAlign = nullptr;
    ZuSlider* duration = nullptr;
    QLabel* durationLabel = nullptr;
    QComboBox* animationStyle = nullptr;
    QCheckBox* includeAlbum = nullptr;
    QCheckBox* includeYear = nullptr;
    QCheckBox* includeCoverArt = nullptr;
    QPushButton* Apply = nullptr;
    QPushButton* OK = nullptr;
    QLineEdit* htmlOrig = nullptr;
    QTimer NowPlayingOverlayTimerFade;
    QTimer NowPlayingOverlayTimerUpdate;

    // The window's state.
    QString html;
    QColor textColor;
    QImage textColorImage;
    QString textFont;
    std::unique_ptr<TitlePageView> webView;
    QPointer<QWidget> winOverlay;

    // The fade's and the poll's state.
    int fadeState = 0;
    double fadeAlpha = 0;
    std::int64_t rec = 0;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // A stored on/off text counts as on when it reads "true" in any letter case.
    static bool storedOn(std::int64_t id);
    void build();
    void buildLogoControls();
    void buildTextControls();
    void buildBandControls();
    void bindHandlers();
    void loadSettings();
    void loadCheckBox(QCheckBox* box, std::int64_t id, bool emptyIsOn);
    void loadSlider(ZuSlider* slider, std::int64_t id, const char* fallback);
    void loadMenu(QComboBox* menu, std::int64_t id);
    void loadTextColor();
    void loadTypeface();
    void loadPictureWells();
    void storeSliders();
    void drawSwatch();
    void overlayOnAction();
    void OK_Action();
    QRect videoFrame() const;
    void makeOverlay(const QRect& frame);
    void loadPageIntoView();

    VideoTitlesHost& host_;
    TitlePageViewFactory makeView_;
    QTimer previewDelay_;
};
