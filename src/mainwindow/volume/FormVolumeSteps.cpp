/*
 * Ties the volume glide to the window: a menu command starts it, a timer asks for one level per
 * tick, and each level reaches the master volume through the knob. The timer stops itself at the
 * first step that reports no running glide.
 */
#include "mainwindow/volume/FormVolumeSteps.h"

#include <QObject>
#include <QTimer>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuKnob.h"
#include "core/CatchAll.h"
#include "mainwindow/form1.h"
#include "mainwindow/volume/VolumeSteps.h"

namespace {

// Two ticks of 1/60 s between steps.
constexpr int kStepMs = 34;

class FormVolumeSteps final : public QObject {
  public:
    explicit FormVolumeSteps(form1& window)
        : QObject(&window),
          w_(window),
          steps_([this] { return w_.mastervol; },
                 [this](int level) {
                     // `mastervol` has to show this level by the next tick, since the glide
                     // compares the two and ends when they differ.
                     if (ZuKnob* knob = w_.volControl()) knob->setValue(level, true);
                 }) {
        setObjectName(QStringLiteral("FormVolumeSteps"));
        timer_.setInterval(kStepMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            catchAll("form1.VolumeStep", [this] {
                if (!steps_.step()) timer_.stop();
            });
        });
    }

    void glide(int direction, const char* name) {
        catchAll(name, [&] {
            // A start can succeed and leave nothing running: from a level above 300, Volume Up has
            // a target of 300, already passed, so no timer is needed.
            if (steps_.start(direction) && steps_.running()) timer_.start();
        });
    }

  private:
    form1& w_;
    VolumeSteps steps_;
    QTimer timer_;
};

}  // namespace

namespace formvolumesteps {

void attach(form1& window) {
    // The class has no meta-object of its own, so it is found by the object name its constructor
    // sets; the two strings must stay equal, or a second call would register both commands again.
    if (window.findChild<QObject*>(QStringLiteral("FormVolumeSteps"), Qt::FindDirectChildrenOnly))
        return;
    auto* steps = new FormVolumeSteps(window);
    // Commands of the application: they answer whichever window is in front (a window of its
    // own, as the note dialog, may take them first).
    MenuCommands& commands = Menu::instance().commands();
    commands.addApplicationHandler(QStringLiteral("PlaybackVolumeUp"), steps, [steps] {
        steps->glide(+1, "form1.VolUp");
        return false;
    });
    commands.addApplicationHandler(QStringLiteral("PlaybackVolumeDown"), steps, [steps] {
        steps->glide(-1, "form1.VolDown");
        return false;
    });
}

}  // namespace formvolumesteps
