#include "core/PlainText.h"

#include <algorithm>
#include <vector>

namespace plaintext {

namespace {

constexpr char16_t kEsc = 0x1B;
constexpr char16_t kCsi = 0x9B;
constexpr char16_t kPdf = 0x202C;
constexpr char16_t kPdi = 0x2069;

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The characters that end a line for one reader or another: those besides CR and LF are
// taken for line ends by text editors, by script languages' line splitting and by browsers'
// script parsers.
bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool isEmbedding(char16_t c) { return (c >= 0x202A && c <= 0x202E) && c != kPdf; }
bool isIsolate(char16_t c) { return c >= 0x2066 && c <= 0x2068; }
bool isDirectionRun(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= kPdi);
}

// Whether anything of the text needs a change: most texts need none and are returned as
// they stand.
bool needsCleaning(QStringView text, Tabs tabs) {
    return std::any_of(text.begin(), text.end(), [tabs](QChar q) {
        const char16_t c = q.unicode();
        if (c == u'\t') return tabs == Tabs::ToSpace;
        return isControl(c) || isLineBreak(c) || isDirectionRun(c);
    });
}

// The end of the control sequence whose introducer stands at `at` (ESC, or the one-character
// CSI): its parameters, intermediates and final character; `at` + 1 when it is no whole
// sequence, so that only the introducer goes.
qsizetype sequenceEnd(QStringView text, qsizetype at) {
    const qsizetype n = text.size();
    const auto in = [&](qsizetype i, char16_t low, char16_t high) {
        return i < n && text[i].unicode() >= low && text[i].unicode() <= high;
    };
    qsizetype i = at + 1;
    const bool csi = text[at].unicode() == kCsi || (i < n && text[i] == u'[');
    if (text[at].unicode() == kEsc && csi) ++i;
    if (csi) {
        while (in(i, 0x30, 0x3F)) ++i;  // parameters
        while (in(i, 0x20, 0x2F)) ++i;  // intermediates
        return in(i, 0x40, 0x7E) ? i + 1 : at + 1;
    }
    while (in(i, 0x20, 0x2F)) ++i;
    return in(i, 0x30, 0x7E) ? i + 1 : at + 1;
}

// The direction runs the text opens, innermost last: an embedding or override (closed by
// PDF) or an isolate (closed by PDI, which closes the embeddings inside it too).
class DirectionRuns {
  public:
    // Whether the character is written: a closing one only when it closes a run of the text.
    bool take(char16_t c) {
        if (isEmbedding(c) || isIsolate(c)) {
            open_.push_back(c);
            return true;
        }
        if (c == kPdf) {
            if (open_.empty() || isIsolate(open_.back())) return false;
            open_.pop_back();
            return true;
        }
        if (c == kPdi) {
            const auto isolate = std::find_if(open_.rbegin(), open_.rend(), isIsolate);
            if (isolate == open_.rend()) return false;
            open_.erase(std::prev(isolate.base()), open_.end());
            return true;
        }
        return true;
    }
    // What closes the runs still open, innermost first.
    QString closing() const {
        QString out;
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            out += QChar(isIsolate(*it) ? kPdi : kPdf);
        return out;
    }

  private:
    std::vector<char16_t> open_;
};

}  // namespace

QString oneLine(QStringView text, Tabs tabs) {
    if (!needsCleaning(text, tabs)) return text.toString();
    QString out;
    out.reserve(text.size());
    DirectionRuns runs;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') continue;  // CR LF: one space
        if (isLineBreak(c) || (c == u'\t' && tabs == Tabs::ToSpace)) {
            out += u' ';
        } else if (c == u'\t') {
            out += u'\t';
        } else if (c == kEsc || c == kCsi) {
            i = sequenceEnd(text, i) - 1;
        } else if (!isControl(c) && runs.take(c)) {
            out += QChar(c);
        }
    }
    return out + runs.closing();
}

QString pathOnOneLine(QStringView path) {
    QString out = path.toString();
    for (QChar& c : out)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    return out;
}

}  // namespace plaintext
