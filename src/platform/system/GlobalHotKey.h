#pragma once
// A key combination that reaches the program from the whole desktop, also while another
// program is active: on an X11 session (Qt's "xcb" platform), the key grabbed on the root
// window over a connection of its own, whose events are read on the main thread. The
// combination is Super+Space (the Command key's place on a PC keyboard), with Caps Lock and
// Num Lock in any state. Elsewhere (Wayland, no display) nothing can be grabbed.
#include <QObject>
#include <memory>

class GlobalHotKey final : public QObject {
    Q_OBJECT

  public:
    GlobalHotKey();
    ~GlobalHotKey() override;

    // Grabs Super+Space; a grab held before is released first. False when the session offers
    // no such grab or another program holds the combination. `display` empty: the session's.
    bool grab(const QByteArray& display = {});
    // Releases the grab and the connection; nothing when none is held.
    void close();
    bool active() const;

  signals:
    // Super+Space was pressed somewhere on the desktop.
    void pressed();

  private:
    struct Connection;
    void readEvents();
    std::unique_ptr<Connection> c_;
};
