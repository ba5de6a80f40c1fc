#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "output.h"

namespace {

// Small texts are buffered and large ones written where they lie; either way the bytes reach
// standard output in the order written.
TEST(Output, LargeAndSmallTextsKeepTheirOrderOnStandardOutput) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    std::string expected;
    for (size_t size : {size_t{10}, OUT_DIRECT_SIZE, size_t{3}, size_t{1} << 19, size_t{100},
                        OUT_DIRECT_SIZE - 1, size_t{1} << 17, size_t{7}}) {
        std::string text(size, static_cast<char>('a' + expected.size() % 26));
        writeOut(text);
        expected += text;
    }
    flushOut();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string written(expected.size() + 1, '\0');
    std::rewind(file);
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "bytes out of order";
    EXPECT_EQ(outFailed(), 0);
}

// Stable blocks are written from where they lie; a block changed after `preserveOut` must still
// appear as it was wherever it was written before the change. Enough writes and changes to run
// out of marks (500) and of room for copies (256 KiB), so every path is taken.
TEST(Output, StableBlocksKeepWhatTheyShowedWhenWritten) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    std::string small(15000, 'd');  // copied when it changes: room for 17 copies at once
    std::string large(100000, 'A');
    std::string expected;
    for (int i = 0; i < 1500; ++i) {
        std::string prefix = std::to_string(i);
        prefix += '>';
        writeOut(prefix);
        writeOutStable(small);
        writeOutStable(large);
        expected += prefix + small + large;
        if (i % 2 == 0) {
            preserveOut(small.data());
            small[static_cast<size_t>(i) % small.size()] = static_cast<char>('a' + i % 26);
        }
        if (i % 400 == 0) {  // written out when it changes
            preserveOut(large.data());
            large[static_cast<size_t>(i) * 31 % large.size()] = static_cast<char>('A' + i % 26);
        }
    }
    flushOut();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string written(expected.size() + 1, '\0');
    std::rewind(file);
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "a block showed bytes written after it";
}

}  // namespace
