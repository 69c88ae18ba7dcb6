#pragma once

// Breaking a memo's text into lines within a width: at blanks and at the line breaks
// in the text; with char wrap a word wider than the width is split at the character
// that no longer fits. Pure: the width of a piece of text comes from the caller.

#include <QStringView>
#include <functional>
#include <vector>

namespace report {

struct TextLine {
    int start = 0;
    int length = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

class TextWrapper {
public:
    using Measure = std::function<double(QStringView)>;

    // `estimate`, when given, is a cheap width that may be off a little (a sum of character
    // advances): it only chooses which breaks are measured, the lines stay those of `measure`.
    TextWrapper(Measure measure, double width, bool charWrap, Measure estimate = {});

    // The lines of `text`, as ranges of it. Blanks at a wrapped line's end are left
    // out; a line break at the very end of the text adds no empty line.
    std::vector<TextLine> wrap(QStringView text) const;

private:
    void wrapParagraph(QStringView text, int begin, int end, std::vector<TextLine>& lines) const;
    int lastFittingWordEnd(QStringView text, int lineStart, int end, int firstWordEnd) const;
    int fittingPrefix(QStringView text, int begin, int end) const;
    bool fits(QStringView text, int begin, int end) const;

    Measure measure_;
    double width_;
    bool charWrap_;
    Measure estimate_;
};

}  // namespace report
