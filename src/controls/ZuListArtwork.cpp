/*
 * A track's picture is looked up and shrunk in two callbacks: ask hands the worker a job holding
 * its own copies of the path and side, the job passes what it finds through squareThumbnail, and
 * the second callback gives the list the image with the record it was asked for.
 */
#include "controls/ZuListArtwork.h"

#include <algorithm>
#include <atomic>

#include "controls/ZuList.h"
#include "controls/ZuListWorker.h"
#include "library/tags/AlbumArt.h"
#include "library/tags/AlbumArtThread.h"

namespace ZuListArtwork {

QImage squareThumbnail(const QImage& art, int side) {
    if (art.isNull() || side <= 0) return {};
    // Cropped first, so that a wide or tall picture is never squashed into the square.
    const int edge = std::min(art.width(), art.height());
    // A 300 x 200 picture has an edge of 200 and is cut from (50, 0), losing 50 pixels at each
    // side.
    const QRect centre((art.width() - edge) / 2, (art.height() - edge) / 2, edge, edge);
    return art.copy(centre).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ask(ZuList& list, std::int64_t record, const QString& path, int side) {
    ZuList* target = &list;
    ZuListWorker::shared().run<QImage>(
        target,
        [path, side] {
            QImage art = ReadTagsMod::albumArtInFile(path);
            if (art.isNull()) {
                const std::atomic<bool> keepGoing{false};
                art = ReadTagsMod::AlbumArtThreads::makeThumbnail(path, keepGoing);
            }
            return squareThumbnail(art, side);
        },
        [target, record](const QImage& art) { target->tipArtworkArrived(record, art); });
}

}  // namespace ZuListArtwork
