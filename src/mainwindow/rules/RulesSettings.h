#pragma once
// The rules settings as one pass reads them: warn or prevent, what prevent does, the excluded
// categories and the four separation rules. Read afresh from the stored settings at every
// pass, so a change made in the preferences takes effect at the next pass.
#include <QString>
#include <QStringList>
#include <functional>

namespace rules {

struct RulesSettings {
    enum class Mode { Warn, Prevent };
    enum class Action { MoveDown, Remove, Replace };
    struct Separation {
        bool on = false;
        double minutes = 0;  // an empty or unreadable field is 0: no play lies in the window
    };

    Mode mode = Mode::Warn;
    Action action = Action::MoveDown;
    QString excludedCategories;  // category names separated by "/"
    Separation artist, album, title;
    bool sameHour = false;
    // The longest runs of male and of female vocalists allowed: the numeric value of each
    // field, so an empty or unreadable one lets no such vocalist pass.
    struct Vocalists {
        bool on = false;
        double male = 2, female = 2;
    } vocalists;

    bool warn() const { return mode == Mode::Warn; }
    bool prevent() const { return mode == Mode::Prevent; }
    bool replaces() const { return prevent() && action == Action::Replace; }

    // From the stored settings; `read` gives the text stored under a setting id.
    static RulesSettings read(const std::function<QString(int id)>& read);
    // From the program's settings store.
    static RulesSettings stored();
};

}  // namespace rules
