#pragma once
// Documents opened with the program from the desktop (App.Event_OpenDocument): the files the
// desktop entry hands over as arguments at start, and those a second start hands to the
// running program over the session bus. By kind: a MIDI preset (".rizu", type "mPRE") goes
// into the MIDI mapping; an events list (".evn", type "eVNT") is loaded into the event list
// after the administration check; an M3U playlist does nothing; anything else is taken into
// the library and becomes the playlist's next row (a stopped playlist then starts), or goes
// to the dropped-file import when the library cannot take it (a folder, an unknown file).
//
// A document that arrives while the program starts up or runs one of its own event waits
// is kept and opened once that is over, rather than lost; one that arrives while the
// program quits is dropped.
#include <QObject>
#include <QStringList>
#include <QTimer>

class OpenedDocuments final : public QObject {
  public:
    OpenedDocuments();

    // One document (a file or folder path).
    void Event_OpenDocument(const QString& path);
    // The documents kept for later.
    const QStringList& waiting() const { return waiting_; }

  private:
    void openWaiting();
    void open(const QString& path);

    QStringList waiting_;
    QTimer retry_;
};
