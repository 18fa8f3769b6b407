#include "library/tags/MediaMetadata.h"

#include <QFileInfo>
#include <initializer_list>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include "core/CatchAll.h"
#include "library/tags/GenreNames.h"
#include "library/tags/TagFields.h"
#include "library/tags/TagTextCleaning.h"
#include "platform/media/DecoderLog.h"
#include "platform/media/MediaProbe.h"

namespace ReadTagsMod {
namespace {

// An opened container, closed with its scope.
class Container {
  public:
    explicit Container(const QString& path) {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile()) return;
        decoderlog::install();  // libavformat tells of every oddity of a probed file
        // The "file:" prefix and the whitelist keep a name or a playlist inside the file
        // from reaching any other protocol.
        const QByteArray url = "file:" + info.absoluteFilePath().toUtf8();
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        if (avformat_open_input(&ctx_, url.constData(), nullptr, &options) < 0) ctx_ = nullptr;
        av_dict_free(&options);
    }
    ~Container() {
        if (ctx_) avformat_close_input(&ctx_);
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    AVFormatContext* get() const { return ctx_; }

    // The first value under any of `keys` (letter case ignored): the container's own
    // metadata first, then that of its streams (Ogg keeps its comments with the stream).
    QByteArray value(std::initializer_list<const char*> keys) const {
        for (const char* key : keys)
            if (const AVDictionaryEntry* e = av_dict_get(ctx_->metadata, key, nullptr, 0);
                e && *e->value)
                return QByteArray(e->value);
        for (unsigned i = 0; i < ctx_->nb_streams; ++i)
            for (const char* key : keys)
                if (const AVDictionaryEntry* e =
                        av_dict_get(ctx_->streams[i]->metadata, key, nullptr, 0);
                    e && *e->value)
                    return QByteArray(e->value);
        return {};
    }

  private:
    AVFormatContext* ctx_ = nullptr;
};

// libavformat joins the values of a key given more than once with ";"; of a list of
// artists only the first is the track's artist.
QByteArray firstOfList(const QByteArray& value) {
    const qsizetype split = value.indexOf(';');
    return split < 0 ? value : value.left(split);
}

}  // namespace

bool MDLSOpenFile(const QString& path, TagFields& out) {
    try {
        Container c(path);
        if (!c.get()) return false;
        const auto set = [](QByteArray& field, const QByteArray& value) {
            if (!value.isEmpty()) field = value;
        };
        set(out.titleTag, c.value({"title"}));
        set(out.artistTag, firstOfList(c.value({"artist", "author"})));
        set(out.albumTag, c.value({"album"}));
        set(out.yearTag, c.value({"date", "year", "WM/Year"}));
        set(out.bpmTag, c.value({"TBPM", "bpm", "WM/BeatsPerMinute", "tmpo"}));
        if (const QByteArray genre = c.value({"genre"}); !genre.isEmpty())
            out.genreTag = parseGenre(QString::fromUtf8(tagZuTrim(genre, true))).toUtf8();
        set(out.commentsTag, c.value({"comment", "description"}));
        set(out.composerTag, c.value({"composer"}));
        set(out.lyricistTag, c.value({"lyricist", "WM/Writer"}));
        set(out.publisherTag, c.value({"copyright"}));
        return true;
    } catch (const std::exception&) {
        return false;  // this reader ends quietly
    }
}

int mediaSampleRate(const QString& path) { return platform::media::probe(path).sampleRate; }

}  // namespace ReadTagsMod
