#include "report/text_wrap.h"

#include <algorithm>

namespace report {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// The end of the word after `from`, with the blanks before it.
int nextWordEnd(QStringView text, int from, int end) {
    while (from < end && isBlank(text[from])) ++from;
    while (from < end && !isBlank(text[from])) ++from;
    return from;
}

}  // namespace

TextWrapper::TextWrapper(Measure measure, double width, bool charWrap, Measure estimate)
    : measure_(std::move(measure)),
      width_(width),
      charWrap_(charWrap),
      estimate_(std::move(estimate)) {}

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
        const int wordEnd = nextWordEnd(text, lineStart, end);
        // End of the last word that fits on this line; -1 when not even the first does.
        const int fitEnd = lastFittingWordEnd(text, lineStart, end, wordEnd);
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

// Measuring is the costly part, so the estimate guesses the break and the measure only
// confirms it: mostly two measurements a line instead of one per word. A line's width
// grows with every word, so the result is that of trying word after word.
int TextWrapper::lastFittingWordEnd(QStringView text, int lineStart, int end,
                                    int firstWordEnd) const {
    std::vector<int> ends{firstWordEnd};  // word ends after lineStart, in order
    int i = 0;
    if (estimate_) {
        // The last word end that the estimate puts within the width, if any.
        double estimated = estimate_(text.mid(lineStart, firstWordEnd - lineStart));
        i = estimated <= width_ ? 0 : -1;
        while (estimated <= width_ && ends.back() < end) {
            const int next = nextWordEnd(text, ends.back(), end);
            estimated += estimate_(text.mid(ends.back(), next - ends.back()));
            ends.push_back(next);
            if (estimated <= width_) ++i;
        }
        i = std::max(i, 0);
    }
    if (!fits(text, lineStart, ends[i])) {
        for (--i; i >= 0; --i)
            if (fits(text, lineStart, ends[i])) return ends[i];
        return -1;
    }
    while (ends[i] < end) {
        if (i + 1 == static_cast<int>(ends.size())) ends.push_back(nextWordEnd(text, ends[i], end));
        if (!fits(text, lineStart, ends[i + 1])) break;
        ++i;
    }
    return ends[i];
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
