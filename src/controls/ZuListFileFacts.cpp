#include "controls/ZuListFileFacts.h"

#include <QFileInfo>
#include <QSet>

#include "controls/ZuList.h"
#include "controls/ZuListWorker.h"
#include "core/encodedecode_paths.h"
#include "library/zuDbData.h"
#include "platform/files/Volumes.h"

namespace ZuListFileFacts {
namespace {

// Files measured (or being measured) in this run; a file that gives no rate is not tried
// again at every paint.
QSet<QString>& asked() {
    static QSet<QString> files;
    return files;
}

// On the worker: the rate of a local file, 0 when there is none to tell (or the worker was
// asked to stop). The library stores the location in its colon form.
double measure(const QString& stored, const std::atomic<bool>& stop) {
    const QFileInfo file = encodedecode::ZuGetFolderItem(stored);
    if (stop || !file.isFile() || platform::files::isOnRemoteVolume(file.absoluteFilePath()))
        return 0;
    return zuDbData::measureBitrateKbps(file, &stop);
}

void askWorker(ZuList& list, std::int64_t record, const QString& path) {
    ZuList* target = &list;
    ZuListWorker& worker = ZuListWorker::shared();
    worker.run<double>(
        target, [path, &worker] { return measure(path, worker.stopAsked()); },
        [target, record, path](const double& kbps) {
            // The row may hold another file by now: keep the rate only for the file measured.
            if (kbps <= 0 || target->library->filepath(record) != path) return;
            target->library->keepBitrate(record, kbps);
            target->update();
        });
}

}  // namespace

QString bitrate(ZuList& list, std::int64_t record, bool mayMeasure) {
    const QString stored = list.library->bitrate(record);
    if (!stored.isEmpty() || !mayMeasure) return stored;
    const QString path = list.library->filepath(record);
    if (path.isEmpty() || asked().contains(path)) return stored;
    asked().insert(path);
    askWorker(list, record, path);
    return stored;
}

void forgetAsked() { asked().clear(); }

}  // namespace ZuListFileFacts
