#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "output.h"

namespace {

// Runs `write` with standard output sent to a file, flushes, and returns what reached the file.
std::string writtenToStandardOutput(const std::function<void()>& write) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(file), STDOUT_FILENO);
    write();
    flushOut();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string written;
    std::rewind(file);
    char chunk[1 << 16];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        written.append(chunk, got);
    std::fclose(file);
    return written;
}

// Small texts are buffered and large ones written where they lie; either way the bytes reach
// standard output in the order written.
TEST(Output, LargeAndSmallTextsKeepTheirOrderOnStandardOutput) {
    std::string expected;
    std::string written = writtenToStandardOutput([&expected] {
        for (size_t size : {size_t{10}, OUT_DIRECT_SIZE, size_t{3}, size_t{1} << 19, size_t{100},
                            OUT_DIRECT_SIZE - 1, size_t{1} << 17, size_t{7}}) {
            std::string text(size, static_cast<char>('a' + expected.size() % 26));
            writeOut(text);
            expected += text;
        }
    });
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "bytes out of order";
    EXPECT_EQ(outFailed(), 0);
}

// Stable blocks are written from where they lie; a block changed after `preserveOut` must still
// appear as it was wherever it was written before the change. Enough writes and changes to run
// out of marks (500) and of room for copies (256 KiB), so every path is taken.
TEST(Output, StableBlocksKeepWhatTheyShowedWhenWritten) {
    std::string small(15000, 'd');  // copied when it changes: room for 17 copies at once
    std::string large(100000, 'A');
    std::string expected;
    std::string written = writtenToStandardOutput([&] {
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
    });
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "a block showed bytes written after it";
}

}  // namespace
