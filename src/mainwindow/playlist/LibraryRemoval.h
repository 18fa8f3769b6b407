#pragma once
// Remove from Library's choices: which records go, which form the question takes, and
// which media files may go to the Trash.
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <vector>

class ZuListModel;

namespace libraryremoval {

// Several selected rows of `list` (no record given): the selected track rows after the cue
// offset (played rows, breaks and markers stay). Otherwise the one record.
std::vector<std::int64_t> records(ZuListModel* list, std::int64_t record, bool recordGiven);
// The question counts files ("%@ files") rather than naming the one title.
bool countForm(ZuListModel* list, std::int64_t record, bool recordGiven);
// The question's text: count or title form, to the Trash or from the Library.
QString question(bool countForm, bool toTrash, int selCount, const QString& title);
// A file that lies in a trash folder already (the desktop's or a volume's .Trash-<uid>).
bool inTrash(const QString& path);
// A media file that may go to the Trash: it exists, is no folder and is not in a trash.
bool trashable(const QFileInfo& file);
// Every file path lies inside the data folder (no extra question before trashing).
bool allInside(const std::vector<QString>& paths, const QString& dataFolder);

}  // namespace libraryremoval
