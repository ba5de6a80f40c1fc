#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "output.h"

namespace {

// Runs `write` with standard output sent to the descriptor `fd`, flushes, and puts standard
// output back.
void writeTo(int fd, const std::function<void()>& write) {
    int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    write();
    flushOut();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
}

// Texts of many sizes, around and past what the buffer holds; returns all of them in order.
std::string writeTexts() {
    std::string expected;
    for (size_t size : {size_t{10}, size_t{16383}, size_t{16384}, size_t{3}, size_t{1} << 19,
                        size_t{100}, (size_t{1} << 18) - 5, size_t{1} << 17, size_t{7}}) {
        std::string text(size, static_cast<char>('a' + expected.size() % 26));
        for (size_t i = 0; i < size; i += 97)
            text[i] = static_cast<char>('A' + i % 26);  // so a shifted copy is told apart
        writeOut(text);
        expected += text;
    }
    return expected;
}

// Small texts are buffered and large ones written where they lie; either way the bytes reach
// standard output in the order written.
TEST(Output, LargeAndSmallTextsKeepTheirOrderOnStandardOutput) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string expected;
    writeTo(::fileno(file), [&expected] { expected = writeTexts(); });
    std::string written(expected.size() + 1, '\0');
    std::rewind(file);
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "bytes out of order";
    EXPECT_EQ(outFailed(), 0);
}

// What the line editor shows as its prompt is the line still open; everything before it is
// written out first, and nothing is written twice.
TEST(Output, TakeOpenLineWritesUpToTheLastNewline) {
    std::string written;
    std::string open;
    redirectOut(&written);
    writeOut("drawing\nmore\n\nType a command: ");
    open = takeOpenLine();
    EXPECT_EQ(written, "drawing\nmore\n\n");
    EXPECT_EQ(open, "Type a command: ");
    writeOut("no newline");
    EXPECT_EQ(takeOpenLine(), "no newline");
    EXPECT_EQ(takeOpenLine(), "");
    redirectOut(nullptr);
    EXPECT_EQ(written, "drawing\nmore\n\n");
}

// A non-blocking pipe whose reader comes late and then takes little at a time: every write is
// partial or finds the pipe full, and the output must still arrive whole and in order.
TEST(Output, NonBlockingPipeWithASlowReaderLosesNothing) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    std::string received;
    std::thread reader([&received, in = ends[0]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        char chunk[4096];
        for (ssize_t got; (got = ::read(in, chunk, sizeof chunk)) > 0;) {
            received.append(chunk, static_cast<size_t>(got));
            if (received.size() % 64 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    std::string expected;
    writeTo(ends[1], [&expected] {
        for (int round = 0; round < 3; ++round)
            expected += writeTexts();
    });
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_EQ(outFailed(), 0);
    ASSERT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "bytes lost, repeated or out of order";
}

}  // namespace
