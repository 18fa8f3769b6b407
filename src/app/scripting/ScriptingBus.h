#pragma once
// The program on the session bus: the scripting suite and MPRIS (ScriptingBusObjects.h)
// under the names com.brunholdmedia.Kelvara and org.mpris.MediaPlayer2.kelvara. The first
// name is also what makes the program a single one per session: a second start finds it
// taken, hands its files to the running program (or asks it to come forward) and ends.
// While the objects are served, a change of what is on air is announced to MPRIS clients
// (PropertiesChanged) within half a second.
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

class OpenedDocuments;

namespace scripting {

class MprisObject;
class ScriptingSuite;
class SuiteObject;

inline constexpr char kServiceName[] = "com.brunholdmedia.Kelvara";
inline constexpr char kObjectPath[] = "/com/brunholdmedia/Kelvara";
inline constexpr char kInterface[] = "com.brunholdmedia.Kelvara";
inline constexpr char kMprisName[] = "org.mpris.MediaPlayer2.kelvara";
inline constexpr char kMprisPath[] = "/org/mpris/MediaPlayer2";

// Claims the program's name on the bus: false when another run holds it (or there is no
// bus, or its daemon did not answer within 5 seconds: then there is nobody to hand over to
// either).
bool claimProgramName(QDBusConnection bus = QDBusConnection::sessionBus());
// Another run holds the program's name: false too where the daemon does not say so in time.
bool programNameHeldElsewhere(QDBusConnection bus = QDBusConnection::sessionBus());
// The second start: hands the documents to the run that holds the name (none: asks it to
// show its window). False when that run did not answer.
bool handOverToRunningProgram(const QStringList& documents,
                              QDBusConnection bus = QDBusConnection::sessionBus());

class ScriptingBus final : public QObject {
  public:
    ScriptingBus(ScriptingSuite& suite, OpenedDocuments& documents,
                 QDBusConnection bus = QDBusConnection::sessionBus());
    ~ScriptingBus() override;

    // Offers both objects, and asks for the MPRIS name (with `claimMpris`; the daemon's
    // answer is not waited for); false when the objects could not be offered (no bus).
    bool serve(bool claimMpris);

  private:
    void claimMprisName();
    void watchOnAir();

    QDBusConnection bus_;
    std::unique_ptr<SuiteObject> suite_;
    std::unique_ptr<MprisObject> mpris_;
    bool served_ = false;
    QTimer watch_;
    bool lastStarted_ = false;
    qint64 lastRecord_ = 0;
};

}  // namespace scripting
