#pragma once
// The text a drop adds to the report window: the dropped files passed over for their
// extension, and the files and paths that gave no track. Plain text (the report window
// shows it as such), CR line ends; empty when both lists are empty.
#include <QString>
#include <QStringList>

namespace dropreport {

// Not translated: the same heading in every language.
inline constexpr char kSkippedHeading[] =
    "These files were skipped because they are in your filter extenions list:";

QString text(const QStringList& skipped, const QStringList& failed);

// The import's summary: one new file, n new files, or nothing new.
QString importSummary(int added);

}  // namespace dropreport
