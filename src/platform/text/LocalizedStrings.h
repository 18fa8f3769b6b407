#pragma once
// The localized-string lookup behind the program's texts: given a key, its default and a
// language, the translation from the language tables that ship with the program, else the
// default unchanged.
//
// A language table is a UTF-8 file "<language>.tsv" in the texts folder, one translation a
// line: the key ("TR.TRCancel"), a tab, the text, with "\n", "\r", "\t" and "\\" standing for a
// line feed, a carriage return, a tab and a backslash. Lines starting with "#" and lines without
// a tab are ignored. The texts folder is $KELVARA_TEXTS_DIR when set, else "texts" in the
// program's share folder (../share/kelvara/texts beside the executable) or beside it.
#include <QString>
#include <QStringList>

namespace platform {

// The translation of `key` for `language` ("de", "pt-BR"; empty: the operator's preferred
// languages in order), or `defaultText` when no table translates it. Callable from any thread.
QString localizedString(const QString& key, const QString& defaultText, const QString& language);

// The languages tried for an empty language argument, most preferred first: the system's UI
// languages, each followed by its base language ("pt-BR", then "pt").
QStringList preferredLanguages();

// Drops the tables read so far, so that the next lookup reads the texts folder again (tests and
// a change of the texts folder).
void resetLocalizedStrings();

}  // namespace platform
