#include "report/text_wrap.h"

namespace report {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isBreak(QChar c) { return c == u'\n' || c == u'\r'; }

}  // namespace

TextWrapper::TextWrapper(Measure measure, double width, bool charWrap)
    : measure_(std::move(measure)), width_(width), charWrap_(charWrap) {}

bool TextWrapper::fits(QStringView text, int begin, int end) const {
    return measure_(text.mid(begin, end - begin)) <= width_;
}

std::vector<TextLine> TextWrapper::wrap(QStringView text) const {
    std::vector<TextLine> lines;
    const int size = static_cast<int>(text.size());
    int begin = 0;
    while (begin < size) {
        int end = begin;
        while (end < size && !isBreak(text[end])) ++end;
        wrapParagraph(text, begin, end, lines);
        if (end >= size) break;
        // "\r\n" is one line break.
        end += (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ? 2 : 1;
        begin = end;
    }
    return lines;
}

void TextWrapper::wrapParagraph(QStringView text, int begin, int end,
                                std::vector<TextLine>& lines) const {
    if (begin == end || fits(text, begin, end)) {
        lines.push_back({begin, end - begin});
        return;
    }
    int pos = begin;
    while (pos < end) {
        const int lineStart = pos;
        int fitEnd = -1;  // end of the last word that fits on this line
        int scan = pos;
        int wordEnd = pos;
        while (scan < end) {
            wordEnd = scan;
            while (wordEnd < end && isBlank(text[wordEnd])) ++wordEnd;
            while (wordEnd < end && !isBlank(text[wordEnd])) ++wordEnd;
            if (!fits(text, lineStart, wordEnd)) break;
            fitEnd = wordEnd;
            scan = wordEnd;
        }
        if (fitEnd == end) {
            lines.push_back({lineStart, end - lineStart});
            return;
        }
        if (fitEnd > lineStart) {
            lines.push_back({lineStart, fitEnd - lineStart});
            pos = fitEnd;
        } else if (charWrap_) {
            // The first word alone is too wide: split it where it stops fitting.
            const int cut = fittingPrefix(text, lineStart, wordEnd);
            lines.push_back({lineStart, cut - lineStart});
            pos = cut;
            continue;
        } else {
            lines.push_back({lineStart, wordEnd - lineStart});
            pos = wordEnd;
        }
        while (pos < end && isBlank(text[pos])) ++pos;
    }
}

// The end of the longest prefix of [begin, end) that fits; at least one character,
// so every line makes progress; never between the halves of a surrogate pair.
int TextWrapper::fittingPrefix(QStringView text, int begin, int end) const {
    int low = begin + 1;  // fits or is forced
    int high = end;       // known not to fit
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (fits(text, begin, mid))
            low = mid;
        else
            high = mid;
    }
    if (low < end && low > begin + 1 && text[low].isLowSurrogate()) --low;
    if (low < end && low == begin + 1 && text[low].isLowSurrogate()) ++low;
    return low;
}

}  // namespace report
