// The stream heuristic and the downloads-folder names, as tables.
#include <gtest/gtest.h>

#include "network/StreamURLs.h"

namespace {

struct StreamCase {
    const char* text;
    bool stream;
};

class IsStreamingURL : public ::testing::TestWithParam<StreamCase> {};

TEST_P(IsStreamingURL, FollowsTheHeuristic) {
    EXPECT_EQ(network::isStreamingURL(QString::fromUtf8(GetParam().text)), GetParam().stream)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsStreamingURL,
    ::testing::Values(
        // not http: false, except icy
        StreamCase{"/Music/song.mp3", false}, StreamCase{"ftp://host/live", false},
        StreamCase{"icy://radio.example/live", true}, StreamCase{"  ICY://x/y  ", true},
        // a bare host or a path without a dot is a stream
        StreamCase{"http://radio.example", true}, StreamCase{"http://radio.example/live", true},
        StreamCase{"HTTPS://Radio.Example/Live", true},
        // a plain file is downloaded, unless it has a port or a playlist ending
        StreamCase{"http://host.example/music/song.mp3", false},
        StreamCase{"http://host.example:8000/song.mp3", true},
        StreamCase{"http://host.example/list.pls", true},
        StreamCase{"http://host.example/list.M3U", true},
        StreamCase{"http://host.example/hls/index.m3u8", true},
        // bit rates and stream words in the last field make a file name a stream
        StreamCase{"http://host.example/radio128.aac", true},
        StreamCase{"http://host.example/main.shoutcast", true},
        StreamCase{"http://host.example/jazz.icecast", true},
        StreamCase{"http://host.example/onair.ogg", true},
        // audio file names with live words
        StreamCase{"http://host.example/live.mp3", true},
        StreamCase{"http://host.example/listen.ogg", true},
        StreamCase{"http://host.example/live.wav", false},
        // a folder address of five fields or more is a download, four is a stream
        StreamCase{"http://host.example/a/b/", false}, StreamCase{"http://host.example/a/", false},
        StreamCase{"http://host.example/", true},
        // feed-like addresses are downloads unless they name a port
        StreamCase{"http://host.example/show.rss", false},
        StreamCase{"http://host.example/feed/show", false},
        StreamCase{"http://feeds.example.com/show", false},
        StreamCase{"http://host.example/podcasts/show", false},
        StreamCase{"http://host.example:8080/feed/show", true},
        StreamCase{"http://host.example/data.xml", false},
        // the podcast directory and store pages
        StreamCase{"https://podcasts.apple.com/us/podcast/id1", false},
        StreamCase{"https://itunes.apple.com/show", false},
        // a login in the host: the ":" is no port
        StreamCase{"http://user:pw@host.example/song.mp3", false},
        // a host with "icy" in it always counts
        StreamCase{"http://icy.host.example/song.mp3", true}, StreamCase{"", false}));

struct NameCase {
    const char* url;
    const char* name;
};

TEST(DownloadFolderItem, NamesTheFileAfterTheAddress) {
    const NameCase cases[] = {
        {"http://host.example/music/song.mp3", "host.example_music_song.mp3"},
        {"https://user:secret@host.example:8080/a.ogg", "host.example_8080_a.ogg"},
        {"http://host.example/get.php?id=4", "host.example_get.php?id=4.php"},
        {"https://www.dropbox.com/s/abc/show.mp3?dl=1", "www.dropbox.com_s_abc_show.mp3?dl=1.mp3"},
        {"http://host.example/noext", "host.example_noext"},
        {"", ""},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(network::downloadFileName(QString::fromUtf8(c.url)), QString::fromUtf8(c.name))
            << c.url;
    const QString longUrl =
        QStringLiteral("http://h/") + QString(400, u'x') + QStringLiteral(".mp3");
    EXPECT_EQ(network::downloadFileName(longUrl).size(), 230 + 4);
    EXPECT_EQ(network::ConvertURLToDownloadFolderItem(QStringLiteral("http://h/a.mp3"),
                                                      QStringLiteral("/tmp/dl"))
                  .absoluteFilePath(),
              QStringLiteral("/tmp/dl/h_a.mp3"));
    EXPECT_TRUE(network::ConvertURLToDownloadFolderItem(QString(), QStringLiteral("/tmp"))
                    .filePath()
                    .isEmpty());
}

}  // namespace
