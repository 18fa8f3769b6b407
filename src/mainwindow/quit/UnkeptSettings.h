#pragma once
// The settings a quit could not write (a settings folder on a full or read-only disk): told
// as the quit ends, without holding it, and told again, once, at the next start, from a note
// kept in the program's state folder (or the temporary folder when that cannot be written
// either), never beside the settings themselves, which are the trouble.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace unkeptsettings {

struct Unkept {
    QDateTime at;          // when the quit failed to write them
    QString reason;        // the file and the system's reason, with the remedy when known
    QStringList settings;  // what the file does not hold, each by the words that name it
};

// The words of the quit, and of the next start, for the operator.
QString atQuit(const Unkept& unkept);
QString atNextStart(const Unkept& unkept);

// Keeps the note for the next start; false when it could be kept nowhere.
bool keepForNextStart(const Unkept& unkept);
// The note the last quit kept, taken away where it was kept, so that it is told once.
std::optional<Unkept> takeFromLastQuit();

}  // namespace unkeptsettings
