#pragma once
// The MusicKit web player (engine kind 2): tracks of a streaming music service played by the
// MusicKit page of the product's web site (site address + "/musickit/") in a hidden web page.
// The player answers MyPlayer by calling the page's functions (play, pause, stop,
// getDuration, getPosition, getRate, getVolume, isPlaying, setPosition, setRate, setVolume,
// queueBySearch). The page's own working (signing in, searching, playing) is outside.
//
// The web engine runs scripts asynchronously and the player answers at once, so a query
// answers what the page answered last time and asks again in the background (one request
// at a time per query); calls made while the page loads wait for it and run in order; a new
// load or a new track forgets the answers. Text goes into scripts as an escaped string
// literal and numbers in the C locale; a number that is not finite is never sent. Seeks are
// passed on at most once per 20 ticks, and the last seek of a quick series is sent when the
// window opens (never lost). The page's requests for a window (the service's sign-in
// pop-up) open a sign-in window (MKLogin). Main thread only.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "playback/MyPlayer.h"
#include "playback/PageScriptChannel.h"

class QWebEnginePage;
class QWebEngineProfile;

class MKPlayer final : public QObject, public MyPlayer {
    Q_OBJECT
  public:
    explicit MKPlayer(QObject* parent = nullptr);
    ~MKPlayer() override;

    // The page address (site address + "/musickit/"); tests serve their own.
    static void setPageAddressForTesting(std::function<QUrl()> address);
    // What makes the window for a page's window request; returns the page the new window's
    // document loads in (null: refused). The player host installs the sign-in window's.
    using NewWindow = std::function<QWebEnginePage*(QWebEngineProfile* profile)>;
    void setNewWindowHandler(NewWindow handler) { newWindow_ = std::move(handler); }
    bool hasNewWindowHandler() const { return bool(newWindow_); }

    // ---- MyPlayer ----
    std::int64_t baseHeight() override { return 0; }
    std::int64_t baseWidth() override { return 0; }
    std::int64_t dbRecord() override { return record; }
    void getBassAndTreble(std::int64_t&, std::int64_t&, std::int64_t&) override {}
    std::int64_t getControllerHeight() override { return 0; }
    double GetDuration() override;
    double GetPosition() override { return number(QStringLiteral("getPosition();")); }
    double GetRate() override { return number(QStringLiteral("getRate();")); }
    double GetSelectionLength() override { return 0; }
    double GetSelectionStart() override { return 0; }
    void GetSoundLevelMeterInfo(std::int64_t&, std::int64_t&) override {}
    std::int64_t getVolume() override;
    bool isLooping() override { return false; }
    bool isPitchLocked() override { return true; }
    bool isPlaying() override;
    void OpenFile(const QFileInfo& file, std::int64_t record, bool pitchLock) override;
    void Play() override;
    void setBalance(std::int64_t) override {}
    void setBassAndTreble(std::int64_t, std::int64_t, std::int64_t) override {}
    void SetLooping(bool) override {}
    void SetOutput(const QString&, std::int64_t) override {}
    void setPitchLock(bool) override {}
    void SetPlaySelection(bool) override {}
    void SetPosition(double seconds) override;
    void SetRate(double rate) override;
    void SetSelectionLength(double) override {}
    void SetSelectionNone() override {}
    void SetSelectionStart(double) override {}
    void setVolume(std::int64_t volume) override;
    void Stop() override;

    // ---- its own ----
    void OpenBySearch(const QString& text);
    void OpenRec(std::int64_t record);
    void ResetBrowsr();

    // A number as script text (nullopt when it is not finite).
    static std::optional<QString> scriptNumber(double value);

    // The page and its profile, made on first need (the web engine starts only then).
    QWebEnginePage* page();
    QWebEngineProfile* profile();
    bool loading() const { return scripts_.loading(); }
    bool inited = false;
    bool playing = false;
    double myDuration = 0;
    std::int64_t record = 0;

  private:
    // Runs a script: in order, after a load that is under way. Returns the last answer of
    // the same script (empty while there is none).
    QString run(const QString& script);
    double number(const QString& query);
    void sendSeek();

    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEnginePage> page_;
    NewWindow newWindow_;
    PageScriptChannel scripts_;
    std::int64_t limitRate_ = 0;  // the earliest tick for the next seek
    std::optional<double> pendingSeek_;
    QTimer seekTimer_;
};
