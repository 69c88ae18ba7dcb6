// Line breaking of memo text, with a measure of 10 units per character so the
// expected lines can be worked out by hand.

#include "report/text_wrap.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using report::TextWrapper;

// `estimate` per character: 0 for none; a guess that errs either way changes no line.
QStringList wrapped(const QString& text, double width, bool charWrap, double estimate = 0) {
    TextWrapper::Measure guess;
    if (estimate > 0) guess = [estimate](QStringView s) { return estimate * s.size(); };
    const TextWrapper wrapper([](QStringView s) { return 10.0 * s.size(); }, width, charWrap,
                              guess);
    QStringList lines;
    for (const report::TextLine& line : wrapper.wrap(text))
        lines << text.mid(line.start, line.length);
    return lines;
}

struct WrapCase {
    const char* name;
    QString text;
    double width;  // 10 units per character
    bool charWrap;
    QStringList expected;
};

TEST(TextWrapper, BreaksLinesAsMemosDo) {
    const WrapCase cases[] = {
        // Nothing to show: no line at all, so an empty memo prints nothing.
        {"empty text", "", 100, true, {}},
        // 9 characters in a width of 10: one line, untouched.
        {"short text", "short one", 100, true, {"short one"}},
        // Exactly the width (10 characters): still fits; the limit is inclusive.
        {"exactly the width", "abcde fghi", 100, true, {"abcde fghi"}},
        // "alpha beta" is 10 characters; adding " gamma" would be 16.
        {"break at a blank", "alpha beta gamma", 100, true, {"alpha beta", "gamma"}},
        // Word after word, line after line; "jumps over" fills its line exactly.
        {"several lines",
         "the quick brown fox jumps over the lazy dog",
         100,
         true,
         {"the quick", "brown fox", "jumps over", "the lazy", "dog"}},
        // The blanks at the break belong to no line.
        {"blanks at the break dropped", "alpha     beta", 60, true, {"alpha", "beta"}},
        // Line breaks always end a line; an empty paragraph is an empty line.
        {"line breaks", "one\r\ntwo\n\nthree", 100, true, {"one", "two", "", "three"}},
        // A trailing line break adds no empty last line.
        {"trailing line break", "one\n", 100, true, {"one"}},
        // 12 characters in a width of 5: split at the sixth character, then the seventh...
        {"char wrap splits a long word", "abcdefghijkl", 50, true, {"abcde", "fghij", "kl"}},
        // Without char wrap the long word keeps its own line, to be cut at the box.
        {"long word kept whole", "ab abcdefghijkl cd", 50, false, {"ab", "abcdefghijkl", "cd"}},
        // The long word starts a new line before it is split.
        {"long word after a short one", "ab abcdefgh", 50, true, {"ab", "abcde", "fgh"}},
        // Even a width below one character makes progress: one character per line.
        {"narrower than a character", "abc", 5, true, {"a", "b", "c"}},
        // Leading blanks of a paragraph (indentation in SQL text) are kept.
        {"indentation kept", "  begin", 100, true, {"  begin"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapped(c.text, c.width, c.charWrap), c.expected);
        // The estimate only chooses what is measured: too narrow, exact or too wide.
        for (double estimate : {6.0, 10.0, 13.0}) {
            SCOPED_TRACE(estimate);
            EXPECT_EQ(wrapped(c.text, c.width, c.charWrap, estimate), c.expected);
        }
    }
}

}  // namespace
