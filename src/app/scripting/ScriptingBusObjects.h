#pragma once
// The objects the program offers on the session bus (ScriptingBus): the scripting suite at
// /com/brunholdmedia/Kelvara (interface com.brunholdmedia.Kelvara, where the program's
// now-playing signal also comes from), and the media player interfaces of MPRIS at
// /org/mpris/MediaPlayer2, so that desktop media keys and widgets see and drive what is on
// air. A method that changes anything is refused to a caller of another user (the bus
// daemon tells the caller's user): the session bus can be opened to other users. The daemon's
// answer is awaited in the background, and the call is answered once it has come.
#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class OpenedDocuments;

namespace scripting {

class ScriptingSuite;

class SuiteObject final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.brunholdmedia.Kelvara")

  public:
    SuiteObject(ScriptingSuite& suite, OpenedDocuments& documents, QObject* parent = nullptr);

  public slots:
    Q_SCRIPTABLE void Segue();
    Q_SCRIPTABLE void Start();
    Q_SCRIPTABLE void Stop();
    Q_SCRIPTABLE void OpenPlaylist(const QString& name, bool insert, bool interrupt);
    Q_SCRIPTABLE void SetAutomaticMode(bool on);
    Q_SCRIPTABLE void SetEvents(bool on);
    Q_SCRIPTABLE void SetRules(bool on);
    Q_SCRIPTABLE void SetMicrophone(bool on);
    // True when a track was inserted.
    Q_SCRIPTABLE bool InsertTrack(const QString& name, bool interrupt);
    Q_SCRIPTABLE bool InsertCategory(const QString& name, bool interrupt);
    Q_SCRIPTABLE void Preferences();
    Q_SCRIPTABLE void Quit();
    // Files opened with the program (a second start hands its arguments over here).
    Q_SCRIPTABLE void OpenDocuments(const QStringList& paths);
    // Brings the main window forward (a second start without files).
    Q_SCRIPTABLE void Show();

  private:
    // Runs `command` for a caller of this program's user (the refusal goes to any other) and
    // answers the call with what it returns.
    void allowed(std::function<QVariantList()> command);
    // The same for a command that answers nothing: it runs once the call has its reply.
    template <class Body>
    void allowedThen(Body body);

    ScriptingSuite& suite_;
    OpenedDocuments& documents_;
};

// The object at /org/mpris/MediaPlayer2 that carries both adaptors. The bus sets the context
// of a call to an adaptor on this object, where the adaptors read who is calling.
class MprisObject final : public QObject, public QDBusContext {
    Q_OBJECT
  public:
    MprisObject(ScriptingSuite& suite, QObject* parent = nullptr);
    ScriptingSuite& suite() { return suite_; }

  private:
    ScriptingSuite& suite_;
};

class MprisRoot final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

  public:
    explicit MprisRoot(MprisObject* parent);
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Kelvara"); }
    QString desktopEntry() const { return QStringLiteral("kelvara"); }
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

  public slots:
    void Raise();
    void Quit();

  private:
    MprisObject& object_;
};

class MprisPlayer final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

  public:
    explicit MprisPlayer(MprisObject* parent);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    QVariantMap metadata() const;
    double volume() const { return 1.0; }
    qlonglong position() const;
    // The transport is offered while the program's media keys are on, as it acts only then.
    bool canControl() const;
    bool canGoNext() const { return canControl(); }
    bool canGoPrevious() const { return canControl(); }
    bool canPlay() const { return canControl(); }
    bool canPause() const { return canControl(); }
    bool canSeek() const { return false; }

  public slots:
    // Only while the program's media keys are on: Next, Previous and PlayPause are those
    // media keys (segue, cue mark up, the play/pause rule); Play starts a stopped playlist;
    // Pause and Stop stop a running one. Otherwise each does nothing.
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

  private:
    template <class Body>
    void mediaKey(Body body);
    MprisObject& object_;
};

}  // namespace scripting
