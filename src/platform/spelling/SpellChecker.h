#pragma once
// The desktop's spell checker: Enchant, which checks words against whatever dictionaries the
// system has installed (Hunspell, Aspell, Nuspell), as the desktop's own text areas do. One
// dictionary serves the run: the system language's where one is installed, else English;
// with none installed, every word counts as spelled right and nothing is suggested.
// Main thread only.
#include <QString>
#include <QStringList>
#include <memory>

namespace spelling {

class SpellChecker {
  public:
    // The run's checker, made at the first call.
    static SpellChecker& instance();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // A dictionary was found; its language tag ("en_US"), empty without one.
    bool available() const;
    QString language() const;
    // The word is one the dictionary knows (always, without a dictionary).
    bool correct(const QString& word) const;
    // The dictionary's corrections of the word, the likeliest first, at most `most`.
    QStringList suggestions(const QString& word, int most = 8) const;

  private:
    SpellChecker();
    struct Broker;
    std::unique_ptr<Broker> broker_;
};

}  // namespace spelling
