/*
 * Checks how numbers and words are taken from a Reader, both in value and in how much input they
 * consume. Most tests read from memory; the last reads a temporary file through its descriptor, so
 * that a number crosses the end of the buffer. What a failed read leaves behind matters as much as
 * its result, because the next read starts there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "reader.h"

namespace {

// What is left unread of `in`.
std::string rest(Reader& in) {
    std::string left;
    // peekByte shows a byte without consuming it and gives a negative value at the end, so the
    // loop must advance `next` itself. The Reader is used up afterwards.
    for (int c = peekByte(in); c >= 0; c = peekByte(in)) {
        left += static_cast<char>(c);
        ++in.next;
    }
    return left;
}

TEST(ReadNumber, FollowsFormattedInput) {
    struct Case {
        std::string input;
        int read;
        int32_t value;
        std::string left;
    };
    // Values outside 32 bits are clamped to the nearest limit with all their digits consumed:
    // 2147483648 reads as INT32_MAX. White space is skipped even when no number follows. A sign is
    // consumed before a digit is known to follow, so "+-5" fails and leaves "-5". The literal
    // "\x85" "5" is split because a hex escape would otherwise take in the 5.
    const Case cases[] = {
        {"42x", 1, 42, "x"},
        {" \t\n\v\f\r7,", 1, 7, ","},
        {"-17+", 1, -17, "+"},
        {"+5", 1, 5, ""},
        {"0009 ", 1, 9, " "},
        {"-0", 1, 0, ""},
        {"2147483647", 1, INT32_MAX, ""},
        {"2147483648", 1, INT32_MAX, ""},
        {"-2147483648", 1, INT32_MIN, ""},
        {"-2147483649", 1, INT32_MIN, ""},
        {std::string(5000, '9') + ",1", 1, INT32_MAX, ",1"},
        {"-" + std::string(5000, '9'), 1, INT32_MIN, ""},
        {"- 5", 0, 0, " 5"},  // the lone sign goes with the failed number
        {"-", 0, 0, ""},
        {"+-5", 0, 0, "-5"},
        {",5", 0, 0, ",5"},
        {"x", 0, 0, "x"},
        {"\x85"
         "5",
         0, 0,
         "\x85"
         "5"},
        {"", 0, 0, ""},
        {"   ", 0, 0, ""},
    };
    for (const Case& c : cases) {
        Reader in;
        openMemoryReader(in, c.input.data(), c.input.size());
        int32_t value = 0;
        EXPECT_EQ(readNumber(in, value), c.read) << c.input.substr(0, 20);
        // The value is compared only after a successful read.
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.input.substr(0, 20);
        }
        EXPECT_EQ(rest(in), c.left) << c.input.substr(0, 20);
    }
}

TEST(ReadWord, TakesEverythingUpToWhiteSpace) {
    const char bytes[] = "  \r\ncreate1,1 \0do\xc3\xa9ne\x80\tdone";
    // The length comes from sizeof less the final terminator, so the NUL inside the second word
    // does not cut the input short.
    std::string input(bytes, sizeof bytes - 1);
    Reader in;
    openMemoryReader(in, input.data(), input.size());
    Word word;
    ASSERT_EQ(readWord(in, word), 1);
    EXPECT_EQ(std::string(word.text, word.length), "create1,1");
    ASSERT_EQ(readWord(in, word), 1);
    EXPECT_EQ(std::string(word.text, word.length), std::string("\0do\xc3\xa9ne\x80", 8));
    EXPECT_FALSE(wordIs(word, "done"));
    ASSERT_EQ(readWord(in, word), 1);
    EXPECT_TRUE(wordIs(word, "done"));
    EXPECT_EQ(readWord(in, word), 0);
}

TEST(ReadWord, ALongWordKeepsItsPrefixAndLength) {
    std::string input = "moveright" + std::string(1 << 20, 'x') + " next";
    Reader in;
    openMemoryReader(in, input.data(), input.size());
    Word word;
    ASSERT_EQ(readWord(in, word), 1);
    // The length counts the full 9 + 1048576 bytes, which is how wordIs can tell this word from
    // "moveright" although the prefix matches.
    EXPECT_EQ(word.length, 9u + (1u << 20));
    EXPECT_TRUE(wordBeginsWith(word, "moveright"));
    EXPECT_FALSE(wordIs(word, "moveright"));
    EXPECT_EQ(rest(in), " next");
}

TEST(ReadWord, PrefixComparisons) {
    struct Case {
        const char* word;
        const char* name;
        int begins;
        int is;
    };
    const Case cases[] = {
        {"create", "create", 1, 1}, {"created", "create", 1, 0}, {"creat", "create", 0, 0},
        {"Create", "create", 0, 0}, {"donex", "done", 1, 0},     {"", "done", 0, 0},
    };
    for (const Case& c : cases) {
        Word word{};
        // The Word is filled by hand, so its length has to be set along with its text.
        word.length = std::string(c.word).size();
        std::copy_n(c.word, word.length, word.text);
        EXPECT_EQ(wordBeginsWith(word, c.name), c.begins) << c.word;
        EXPECT_EQ(wordIs(word, c.name), c.is) << c.word;
    }
}

// Words and numbers that straddle the end of the reader's buffer are read whole.
TEST(Reader, ReadsAcrossRefills) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The blanks fill all but four bytes of the buffer, so "-214" ends the first fill and
    // "7483649" comes with a later one.
    std::string text(sizeof(Reader::buffer) - 4, ' ');
    text += "-2147483649,moveright" + std::string(70000, 'x') + " 12";
    std::fwrite(text.data(), 1, text.size(), file);
    // Rewinding also writes out what stdio still buffers and puts the descriptor back at the
    // start, where the Reader begins.
    std::rewind(file);
    static Reader in;
    openReader(in, ::fileno(file));
    int32_t value = 0;
    ASSERT_EQ(readNumber(in, value), 1);
    EXPECT_EQ(value, INT32_MIN);
    EXPECT_EQ(readLiteral(in, ','), 1);
    Word word;
    ASSERT_EQ(readWord(in, word), 1);
    EXPECT_EQ(word.length, 9u + 70000u);
    EXPECT_TRUE(wordBeginsWith(word, "moveright"));
    ASSERT_EQ(readNumber(in, value), 1);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(readWord(in, word), 0);
    std::fclose(file);
}

}  // namespace
