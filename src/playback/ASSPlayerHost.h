#pragma once
// What the scripted player (ASSPlayerSingleton) reaches of the windows above it: the report
// window's text and its logline (compact, as a popover with Don't Show), the main window's
// automatic mode, its playlist's next cued record, its full-screen state and the main
// screen's width. The program installs its implementation through `Seam<ASSPlayerHost>`;
// until then ASSPlayerHostDefaults serves: the lines are kept in memory and go to the debug
// log, no automatic mode, nothing cued, not full screen, the primary screen's width.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class ASSPlayerHost {
  public:
    virtual ~ASSPlayerHost();
    // report1.tbox's text, and report1.logline(text, compact, popover, showDontShow).
    virtual QString reportText() = 0;
    virtual void logline(const QString& text, bool compact, bool popover, bool showDontShow) = 0;
    // form1.AutoSegIsOn.
    virtual bool autoSegIsOn() = 0;
    // form1.cPlaylist.list.CuedRecord(1): the record cued to play next (0: none).
    virtual std::int64_t nextCuedRecord() = 0;
    // The full-screen menu item reads "Exit Full Screen": the main window is full screen.
    virtual bool mainWindowFullScreen() = 0;
    virtual int mainScreenWidth() = 0;
};

class ASSPlayerHostDefaults : public ASSPlayerHost {
  public:
    QString reportText() override { return text_; }
    void logline(const QString& text, bool compact, bool popover, bool showDontShow) override;
    bool autoSegIsOn() override { return false; }
    std::int64_t nextCuedRecord() override { return 0; }
    bool mainWindowFullScreen() override { return false; }
    int mainScreenWidth() override;

  private:
    QString text_;
};
// Whether the report window holds the text. The window shows the carriage returns that end
// the players' lines as line ends, so both are compared with their line ends alike.
bool reportHolds(ASSPlayerHost& host, const QString& text);

template <>
struct SeamDefault<ASSPlayerHost> {
    using type = ASSPlayerHostDefaults;
};
