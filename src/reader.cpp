#include "reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "output.h"

void openReader(Reader& in, int fd) {
    in.fd = fd;
    in.next = in.buffer;
    in.end = in.buffer;
    in.atEnd = 0;
    in.error = 0;
}

void openMemoryReader(Reader& in, const void* data, size_t size) {
    in.fd = -1;
    in.next = static_cast<const unsigned char*>(data);
    in.end = in.next + size;
    in.atEnd = 0;
    in.error = 0;
}

int refillReader(Reader& in) {
    if (in.next != in.end) return 1;
    if (in.atEnd != 0 || in.fd < 0) {
        in.atEnd = 1;
        return 0;
    }
    // The read may wait for a person or a slow pipe: whatever was printed must be seen first.
    flushOut();
    for (;;) {
        ssize_t got = ::read(in.fd, in.buffer, sizeof in.buffer);
        if (got > 0) {
            in.next = in.buffer;
            in.end = in.buffer + got;
            return 1;
        }
        if (got < 0) {
            if (errno == EINTR) continue;
            // Nothing yet from a non-blocking descriptor: wait for it, it is not the end.
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && awaitDescriptor(in.fd, POLLIN) != 0) {
                continue;
            }
            in.error = errno;
        }
        in.atEnd = 1;
        return 0;
    }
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
