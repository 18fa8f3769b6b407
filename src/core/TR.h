#pragma once
// The program's looked-up texts. Each text has an accessor named after its key without "TR."
// (`TR::TRCancel()` reads "TR.TRCancel"); it asks the localized-string lookup for the key in
// the given language (empty: the operator's preferred language) and returns the translation,
// or the English default where none exists. Nothing is cached here, and any thread may call.
// The rows themselves are the data file resources/texts/TR.def.
#include <QString>
#include <initializer_list>
#include <span>

namespace TR {

#define TR_TEXT(name, english) QString name(const QString& language = QString());
#include "texts/TR.def"
#undef TR_TEXT

// An accessor, for tables of texts chosen at run time.
using Accessor = QString (*)(const QString& language);

// One row of the table: its key ("TR.TRCancel") and its English default.
struct Row {
    const char* key;
    const char* english;  // UTF-8
};

// Every row, in the table's order.
std::span<const Row> rows();

// A text with its values: each value in turn takes the place of the first "%@" still in the
// text; a value beyond the text's placeholders is left out.
QString fill(QString text, std::initializer_list<QString> values);

}  // namespace TR
