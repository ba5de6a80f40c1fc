// The program's output: everything either program prints goes through one buffer, in order.
// By default the buffer drains to standard output in large blocks, when it is full, when the
// input reader is about to wait for more input, and at exit; tests point it at memory instead.
// Large blocks that stay unchanged from one command to the next are written from where they
// lie, in their place among the buffered bytes, rather than copied each time.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

/// The output buffer. Only this module and the inline `writeOut` touch its fields.
struct OutBuffer {
    char* data;       ///< start of the buffered bytes
    size_t used;      ///< bytes buffered so far
    size_t capacity;  ///< size of `data`
};

/// The one output buffer of the program.
extern OutBuffer outBuffer;

/// A text at least this large is written from where it lies, after what is buffered, rather than
/// copied into the buffer first (the merge alerts of a busy table).
inline constexpr size_t OUT_DIRECT_SIZE = size_t{1} << 14;

/// Slow path of `writeOut`: makes room (or writes a large text straight through), then copies.
void writeOutSlow(std::string_view text);

/// Appends `text` to the output, in order after everything written before.
inline void writeOut(std::string_view text) {
    if (text.size() <= outBuffer.capacity - outBuffer.used && text.size() < OUT_DIRECT_SIZE) {
        std::memcpy(outBuffer.data + outBuffer.used, text.data(), text.size());
        outBuffer.used += text.size();
    } else {
        writeOutSlow(text);
    }
}

/// Appends `block` without copying it: its bytes must stay as they are until the output is
/// flushed, or until `preserveOut` is called for it before they change. For large texts that are
/// printed again and again unchanged (the drawing of the table, the merge alerts).
void writeOutStable(std::string_view block);

/// To be called before changing bytes that were passed to `writeOutStable` (by the start of the
/// block): output that still refers to them gets its own copy.
void preserveOut(const char* block);

/// Sends everything buffered to its destination.
void flushOut();

/// Sends all later output to the end of `*sink`, or to standard output again when `sink` is null.
/// Whatever was buffered for the previous destination is flushed there first.
void redirectOut(std::string* sink);

/// Writes every later text through at once, unbuffered: for a program that may end abnormally
/// and must not lose what it printed before.
void unbufferOut();

/// 1 once a write to standard output has failed; all later output is then dropped.
int outFailed();
