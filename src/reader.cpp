#include "reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "output.h"

void openReader(Reader& in, int fd) {
    in.fd = fd;
    in.next = in.buffer;
    in.end = in.buffer;
    in.atEnd = 0;
}

void openMemoryReader(Reader& in, const void* data, size_t size) {
    in.fd = -1;
    in.next = static_cast<const unsigned char*>(data);
    in.end = in.next + size;
    in.atEnd = 0;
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
        if (got < 0 && errno == EINTR) continue;
        // End of the stream, or a read error, which ends it just the same.
        in.atEnd = 1;
        return 0;
    }
}

int readWord(Reader& in, Word& word) {
    int c = peekByte(in);
    while (c >= 0 && isBlank(c)) {
        ++in.next;
        c = peekByte(in);
    }
    if (c < 0) return 0;
    size_t length = 0;
    while (c >= 0 && !isBlank(c)) {
        if (length < WORD_PREFIX) word.text[length] = static_cast<char>(c);
        ++length;
        ++in.next;
        c = peekByte(in);
    }
    word.length = length;
    return 1;
}

int readNumber(Reader& in, int32_t& value) {
    int c = peekByte(in);
    while (c >= 0 && isBlank(c)) {
        ++in.next;
        c = peekByte(in);
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++in.next;
        c = peekByte(in);
    }
    if (c < '0' || c > '9') return 0;
    // The magnitude saturates just past the 32-bit range, so any number of digits is read.
    constexpr int64_t LIMIT = int64_t{1} << 31;
    int64_t magnitude = 0;
    while (c >= '0' && c <= '9') {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > LIMIT) magnitude = LIMIT;
        ++in.next;
        c = peekByte(in);
    }
    int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) signedValue = INT32_MAX;
    value = static_cast<int32_t>(signedValue);
    return 1;
}

int readLiteral(Reader& in, char c) {
    if (peekByte(in) != static_cast<unsigned char>(c)) return 0;
    ++in.next;
    return 1;
}

int wordIs(const Word& word, const char* name) {
    size_t size = std::strlen(name);
    return word.length == size && std::memcmp(word.text, name, size) == 0;
}

int wordBeginsWith(const Word& word, const char* name) {
    size_t size = std::strlen(name);
    return word.length >= size && std::memcmp(word.text, name, size) == 0;
}
