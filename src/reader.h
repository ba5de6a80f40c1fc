// The command reader: words and decimal numbers taken from one byte stream: descriptors read
// in turn as if they were one (standard input, script files), lines typed through the line
// editor, or a block of memory. Reading follows formatted input exactly: white space is the six
// characters blank, tab, newline, carriage return, vertical tab and form feed; every other byte
// (NUL and bytes of 128 and above included) is an ordinary character; a character that does not fit
// is left for the next read. Before it waits for more input, the reader flushes the output, so
// whatever was printed (the prompt) is visible first. A descriptor that has nothing yet (a
// non-blocking pipe) is waited for; a read that fails ends the stream and is kept as `error`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

/// Bytes of a word kept for comparison; longer words keep their length and first bytes.
inline constexpr size_t WORD_PREFIX = 16;

/// A word as read: its first bytes and its whole length.
struct Word {
    char text[WORD_PREFIX];  ///< the first min(length, WORD_PREFIX) bytes
    size_t length;           ///< length of the whole word
};

/// A byte stream with its own buffer.
struct Reader {
    const int* fds;             ///< descriptors read in turn; null for a block of memory
    int fdCount;                ///< how many
    int source;                 ///< index in `fds` of the one being read
    int edit;                   ///< 1 when standard input is read through the line editor
    const unsigned char* next;  ///< next unread byte
    const unsigned char* end;   ///< end of the bytes at hand
    int atEnd;                  ///< 1 once the stream has no more bytes
    int error;                  ///< errno of the read that failed and ended the stream, else 0
    int single;                 ///< the descriptor of `openReader`
    unsigned char buffer[1 << 16];
};

/// Prepares `in` to read the descriptor `fd` (standard input in the program).
void openReader(Reader& in, int fd);

/// Prepares `in` to read the `count` descriptors at `fds` one after the other, as one stream;
/// the array must outlive the reading. Where `edit` is 1, standard input among them is read
/// through the line editor (editor.h), which must be open. When a read fails, `source` is the
/// index of its descriptor.
void openReaders(Reader& in, const int* fds, int count, int edit);

/// Prepares `in` to read the `size` bytes at `data`, which must outlive the reading.
void openMemoryReader(Reader& in, const void* data, size_t size);

/// Refills the buffer when it is empty; returns 0 at the end of the stream, which a failed read
/// also is (`error` then says why).
int refillReader(Reader& in);

/// The next byte without taking it, or -1 at the end of the stream.
inline int peekByte(Reader& in) {
    if (in.next == in.end && refillReader(in) == 0) return -1;
    return *in.next;
}

/// 1 when `c` is one of the six white-space characters.
inline int isBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Skips white space, then reads the characters up to the next white space or the end of the
/// stream. Returns 0, with `word` unchanged, when the stream ends before a word begins. Memory
/// does not grow with the length of the word.
int readWord(Reader& in, Word& word);

/// Reads an optionally signed decimal integer after optional white space. A value beyond the
/// signed 32-bit range reads as the nearest bound. Returns 0 when no digit comes: a sign that no
/// digit follows is consumed, any other character is left unread.
int readNumber(Reader& in, int32_t& value);

/// Takes the next byte when it is `c` and returns 1; otherwise leaves it and returns 0.
int readLiteral(Reader& in, char c);

/// 1 when `word` is exactly `name`. REQUIRES: `name` is at most WORD_PREFIX bytes.
inline int wordIs(const Word& word, std::string_view name) {
    return word.length == name.size() && std::memcmp(word.text, name.data(), name.size()) == 0;
}

/// 1 when `word` is at least as long as `name` and begins with it.
/// REQUIRES: `name` is at most WORD_PREFIX bytes.
inline int wordBeginsWith(const Word& word, std::string_view name) {
    return word.length >= name.size() && std::memcmp(word.text, name.data(), name.size()) == 0;
}
