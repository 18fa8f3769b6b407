#pragma once
// One shared copy of each text that repeats down a column of the library file. A station's
// artists, albums, years, categories and stored times recur across thousands of records;
// reading each of them into a text of its own would give every record its own heap block
// for the same few characters. The load hands out the copy it read first instead (texts
// share their characters until one of them is changed).
//
// A column whose texts turn out to be nearly all different (titles, notes) is no longer
// looked up: its table would cost more than the sharing saves.
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class RepeatedTexts {
  public:
    static constexpr int kColumns = 33;

    // The text of `bytes` in `column`, decoded by `decode` the first time those bytes come.
    template <class Decode>
    QString text(int column, QByteArrayView bytes, const Decode& decode) {
        if (column < 0 || column >= kColumns || bytes.isEmpty()) return decode(bytes);
        Column& c = columns_[static_cast<std::size_t>(column)];
        if (!c.shared) return decode(bytes);
        const std::string_view key(bytes.data(), static_cast<std::size_t>(bytes.size()));
        if (const auto it = c.texts.find(key); it != c.texts.end()) {
            ++c.repeats;
            return it->second;
        }
        QString decoded = decode(bytes);
        c.texts.emplace(std::string(key), decoded);
        judge(c);
        return decoded;
    }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct Column {
        std::unordered_map<std::string, QString, KeyHash, std::equal_to<>> texts;
        std::size_t repeats = 0;
        bool shared = true;
    };

    // After a trial of distinct texts, a column that repeated less than once in four
    // look-ups stops sharing and gives its table back. The first trial is short: a column
    // of all different texts (titles, paths in notes) otherwise fills a table of thousands
    // of copies on every reader before it is judged.
    static void judge(Column& c) {
        static constexpr std::size_t kFirstTrial = 256, kTrial = 2048;
        const std::size_t distinct = c.texts.size();
        if (distinct != kFirstTrial && distinct % kTrial != 0) return;
        if (c.repeats * 3 < distinct) {
            c.shared = false;
            c.texts = {};
        }
    }

    std::array<Column, kColumns> columns_;
};
