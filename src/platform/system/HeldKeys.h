#pragma once
// Which keys are held down now, for code that asks the keyboard's state outside a key event
// ("is Option held while this starts?"). One application event filter follows the key
// presses and releases; it forgets every key when the program loses the focus, since the
// release then goes to another program. Command is Control and Option is Alt, as everywhere
// in the program. Main thread only.
#include <QObject>
#include <QSet>

namespace platform {

class HeldKeys final : public QObject {
  public:
    // The one filter, installed on the application on first use.
    static HeldKeys& instance();
    // A key press or release that another filter drops before this one sees it (the input
    // flush after a command): the table follows it all the same, so that a key released
    // meanwhile is not taken as held. Nothing before the filter is made.
    static void note(const QEvent* event);

    // A key (Qt::Key value) held now.
    bool isDown(int key) const { return down_.contains(key); }
    // The modifiers held with the input being handled (see modifiers() in the source).
    static Qt::KeyboardModifiers modifiers();
    static bool commandKey();  // Control
    static bool optionKey();   // Alt
    static bool shiftKey();
    static bool controlKey();  // Meta

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    HeldKeys();
    void follow(const QEvent* event);
    QSet<int> down_;
};

}  // namespace platform
