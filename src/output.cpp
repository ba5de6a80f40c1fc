#include "output.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Large enough that a script read from a file costs few writes, small enough to stay in cache.
constexpr size_t BUFFER_SIZE = size_t{1} << 18;
// Room for the copies that `preserveOut` makes of stable blocks still to be written.
constexpr size_t SIDE_SIZE = size_t{1} << 18;
// Stable blocks referred to at once; each adds two parts to a writev, which takes 1024 at most.
constexpr int MAX_MARKS = 500;
// Distinct stable blocks referred to at once (the program has two: the drawing and the alerts).
constexpr int MAX_BLOCKS = 4;

// A stable block to be written when the buffer is, after its first `offset` bytes.
struct Mark {
    size_t offset;
    const char* data;
    size_t size;
};

char storage[BUFFER_SIZE];
char side[SIDE_SIZE];
size_t sideUsed = 0;
Mark marks[MAX_MARKS];
int markCount = 0;
const char* blocks[MAX_BLOCKS];
int blockCount = 0;
std::string* memorySink = nullptr;
int failed = 0;

// A pipe of the default size (64 KiB) makes the two programs on its ends take turns far more
// often than the output needs; a larger one, where the system allows it, lets a long script
// run at the speed of its reader.
void widenPipe() {
#ifdef F_SETPIPE_SZ
    constexpr int WIDE_PIPE = 1 << 20;
    int size = ::fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
    if (size >= 0 && size < WIDE_PIPE) ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, WIDE_PIPE);
#endif
}

// Writes all the parts to standard output, resuming after partial writes.
void writeParts(iovec* part, int count) {
    static bool widened = false;
    if (!widened) {
        widened = true;
        widenPipe();
    }
    while (count > 0 && failed == 0) {
        if (part->iov_len == 0) {
            ++part;
            --count;
            continue;
        }
        ssize_t written = ::writev(STDOUT_FILENO, part, std::min(count, 1024));
        if (written < 0) {
            if (errno == EINTR) continue;
            failed = 1;
            break;
        }
        auto done = static_cast<size_t>(written);
        while (count > 0 && done >= part->iov_len) {
            done -= part->iov_len;
            ++part;
            --count;
        }
        if (count > 0) {
            part->iov_base = static_cast<char*>(part->iov_base) + done;
            part->iov_len -= done;
        }
    }
}

// Writes everything buffered, the stable blocks in their places, and then `extra`.
void flushWith(std::string_view extra) {
    if (memorySink != nullptr) {
        memorySink->append(outBuffer.data, outBuffer.used);
        memorySink->append(extra);
    } else {
        iovec parts[2 * MAX_MARKS + 2];
        int count = 0;
        size_t from = 0;
        for (int i = 0; i < markCount; ++i) {
            parts[count++] = {outBuffer.data + from, marks[i].offset - from};
            parts[count++] = {const_cast<char*>(marks[i].data), marks[i].size};
            from = marks[i].offset;
        }
        parts[count++] = {outBuffer.data + from, outBuffer.used - from};
        parts[count++] = {const_cast<char*>(extra.data()), extra.size()};
        writeParts(parts, count);
    }
    outBuffer.used = 0;
    markCount = 0;
    blockCount = 0;
    sideUsed = 0;
}

}  // namespace

OutBuffer outBuffer{storage, 0, BUFFER_SIZE};

void flushOut() {
    flushWith({});
}

void writeOutSlow(std::string_view text) {
    if (text.size() >= OUT_DIRECT_SIZE || text.size() >= outBuffer.capacity) {
        flushWith(text);
        return;
    }
    flushOut();
    std::memcpy(outBuffer.data, text.data(), text.size());
    outBuffer.used = text.size();
}

void writeOutStable(std::string_view block) {
    // In memory, or unbuffered, a copy costs what a reference would.
    if (memorySink != nullptr || outBuffer.capacity == 0) {
        writeOut(block);
        return;
    }
    if (block.empty()) return;
    bool known = std::find(blocks, blocks + blockCount, block.data()) != blocks + blockCount;
    if (markCount == MAX_MARKS || (!known && blockCount == MAX_BLOCKS)) {
        flushOut();
        known = false;
    }
    if (!known) blocks[blockCount++] = block.data();
    marks[markCount++] = {outBuffer.used, block.data(), block.size()};
}

void preserveOut(const char* block) {
    const char** known = std::find(blocks, blocks + blockCount, block);
    if (known == blocks + blockCount) return;
    // Every mark of the block shows the same bytes, so one copy serves them all. A large block
    // is cheaper to write out now than to copy.
    const Mark* first = std::find_if(marks, marks + markCount,
                                     [block](const Mark& mark) { return mark.data == block; });
    if (first->size >= OUT_DIRECT_SIZE || first->size > SIDE_SIZE - sideUsed) {
        flushOut();
        return;
    }
    char* copy = side + sideUsed;
    std::memcpy(copy, block, first->size);
    sideUsed += first->size;
    for (int i = 0; i < markCount; ++i) {
        if (marks[i].data == block) marks[i].data = copy;
    }
    *known = blocks[--blockCount];
}

void redirectOut(std::string* sink) {
    flushOut();
    memorySink = sink;
}

void unbufferOut() {
    flushOut();
    outBuffer.capacity = 0;
}

int outFailed() {
    return failed;
}
