#pragma once
// The FLAC tag reader: walks the metadata blocks after the "fLaC" marker for the sample rate
// (STREAMINFO), the Vorbis comments (VORBIS_COMMENT) and the front cover (PICTURE).
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace ReadTagsMod {

struct TagFields;

// Vorbis comments by field name; names compare without regard to letter case (the keys are
// stored upper-cased), values are UTF-8.
class FLACComments {
  public:
    bool contains(const QByteArray& name) const;
    QByteArray value(const QByteArray& name) const;  // empty when absent
    void insert(const QByteArray& name, const QByteArray& value);
    int size() const { return static_cast<int>(map_.size()); }

  private:
    QHash<QByteArray, QByteArray> map_;
};

// Reads the file's metadata blocks into `out`: sampleRate from STREAMINFO, the text fields
// and the ReplayGain volume from the comment block, and with `readArtwork` the last front
// cover into albumArt and albumArtFormat. With `sampleRateOnly` the walk ends after
// STREAMINFO. True when a non-zero sample rate was read, a comment block was decoded or a
// front cover was read; False for a missing file or one without the "fLaC" marker.
bool FLACOpenFile(const QString& path, TagFields& out, bool readArtwork = false,
                  bool sampleRateOnly = false);
bool FLACOpenData(QByteArrayView fileData, TagFields& out, bool readArtwork = false,
                  bool sampleRateOnly = false);

// Decodes a VORBIS_COMMENT body into `comments` (a repeated name joins its values with
// ", "; a value keeps everything after the first "="; the vendor string goes under
// "Vendor"). False when a length or count points outside the block.
bool FLACVorbisUnpackComment(QByteArrayView block, FLACComments& comments);

// The deck level for a ReplayGain text such as "-6.5 dB": 255 x 10^(gain/40), clamped to the
// deck's range; -1 when the text holds no gain or the gain is 0 (the field is then left).
double replayGainToLevel(QByteArrayView gainText);

// The FLAC path of the front end: FLACOpenFile without artwork.
bool readFLAC(const QString& path, TagFields& out);

// A FLAC file's sample rate in Hz: from STREAMINFO, else from the media probe; 0 when none
// is found.
int FLACSampleRate(const QString& path);

// The front cover of a FLAC file, empty when it has none; *format gets its MIME type.
QByteArray readFLACArtwork(const QString& path, QString* format);

}  // namespace ReadTagsMod
