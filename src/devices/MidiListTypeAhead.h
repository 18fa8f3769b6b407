#pragma once
// The MIDI mapping list's type-ahead search: the keys typed within 1.5 s of each other form a
// search text; the first function whose label begins with it is found, else the first whose
// label contains it. Every key joins the text, control keys included, so a search is only
// started again by a pause. One state for the program's life.
#include <QString>
#include <QStringList>
#include <cstdint>

class MidiListTypeAhead {
  public:
    // Pause after which the next key starts a new search, in ticks.
    static constexpr std::int64_t kPause = 90;

    // Adds `key` typed at tick `now` and answers the row found among `labels`, or -1.
    int type(const QStringList& labels, const QString& key, std::int64_t now);
    const QString& text() const { return text_; }

  private:
    QString text_;
    std::int64_t previous_ = 0;
};
