#include "reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "editor.h"
#include "output.h"

void openReaders(Reader& in, const int* fds, int count, int edit) {
    in.fds = fds;
    in.fdCount = count;
    in.source = 0;
    in.edit = edit;
    in.next = in.buffer;
    in.end = in.buffer;
    in.atEnd = 0;
    in.error = 0;
}

void openReader(Reader& in, int fd) {
    in.single = fd;
    openReaders(in, &in.single, 1, 0);
}

void openMemoryReader(Reader& in, const void* data, size_t size) {
    in.fds = nullptr;
    in.fdCount = 0;
    in.source = 0;
    in.edit = 0;
    in.next = static_cast<const unsigned char*>(data);
    in.end = in.next + size;
    in.atEnd = 0;
    in.error = 0;
}

int refillReader(Reader& in) {
    if (in.next != in.end) return 1;
    while (in.atEnd == 0 && in.source < in.fdCount) {
        int fd = in.fds[in.source];
        if (in.edit != 0 && fd == STDIN_FILENO) {
            // The editor writes out what was printed and shows the open line as its prompt.
            const char* line = nullptr;
            size_t length = 0;
            if (editorLine(line, length) != 0) {
                in.next = reinterpret_cast<const unsigned char*>(line);
                in.end = in.next + length;
                return 1;
            }
            ++in.source;
            continue;
        }
        // The read may wait for a person or a slow pipe: whatever was printed must be seen first.
        flushOut();
        ssize_t got = ::read(fd, in.buffer, sizeof in.buffer);
        if (got > 0) {
            in.next = in.buffer;
            in.end = in.buffer + got;
            return 1;
        }
        bool notYet = errno == EAGAIN || errno == EWOULDBLOCK;  // from a non-blocking descriptor
        if (got == 0) {
            ++in.source;
        } else if (errno == EINTR || (notYet && awaitDescriptor(fd, POLLIN) != 0)) {
            continue;  // waiting is not the end
        } else {
            in.error = errno;
            in.atEnd = 1;
        }
    }
    in.atEnd = 1;
    return 0;
}

namespace {

// Skips white space; returns 0 when the stream ends first.
int skipBlanks(Reader& in) {
    for (;;) {
        while (in.next != in.end && isBlank(*in.next))
            ++in.next;
        if (in.next != in.end) return 1;
        if (refillReader(in) == 0) return 0;
    }
}

}  // namespace

int readWord(Reader& in, Word& word) {
    if (skipBlanks(in) == 0) return 0;
    size_t length = 0;
    // The word may run across refills of the buffer; only its first bytes are kept.
    do {
        const unsigned char* start = in.next;
        const unsigned char* p = start;
        while (p != in.end && !isBlank(*p))
            ++p;
        size_t size = static_cast<size_t>(p - start);
        if (length < WORD_PREFIX) {
            std::memcpy(word.text + length, start, std::min(size, WORD_PREFIX - length));
        }
        length += size;
        in.next = p;
    } while (in.next == in.end && refillReader(in) != 0);
    word.length = length;
    return 1;
}

int readNumber(Reader& in, int32_t& value) {
    if (skipBlanks(in) == 0) return 0;
    bool negative = false;
    if (*in.next == '+' || *in.next == '-') {
        negative = *in.next == '-';
        ++in.next;
    }
    int c = peekByte(in);
    if (c < '0' || c > '9') return 0;
    // The magnitude saturates just past the 32-bit range, so any number of digits is read.
    constexpr int64_t LIMIT = int64_t{1} << 31;
    int64_t magnitude = 0;
    do {
        const unsigned char* p = in.next;
        while (p != in.end && *p >= '0' && *p <= '9') {
            magnitude = std::min(magnitude * 10 + (*p - '0'), LIMIT);
            ++p;
        }
        in.next = p;
    } while (in.next == in.end && refillReader(in) != 0);
    int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(std::min<int64_t>(signedValue, INT32_MAX));
    return 1;
}

int readLiteral(Reader& in, char c) {
    if (peekByte(in) != static_cast<unsigned char>(c)) return 0;
    ++in.next;
    return 1;
}
