#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace {

// Large enough that a script read from a file costs few writes, small enough to stay in cache.
constexpr size_t BUFFER_SIZE = size_t{1} << 18;

char storage[BUFFER_SIZE];
std::string* memorySink = nullptr;
int failed = 0;

void writeAll(const char* data, size_t size) {
    if (memorySink != nullptr) {
        memorySink->append(data, size);
        return;
    }
    while (size > 0 && failed == 0) {
        ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            failed = 1;
            break;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

}  // namespace

OutBuffer outBuffer{storage, 0, BUFFER_SIZE};

void flushOut() {
    writeAll(outBuffer.data, outBuffer.used);
    outBuffer.used = 0;
}

void writeOutSlow(std::string_view text) {
    flushOut();
    // A text as large as half the buffer goes out directly rather than being copied first.
    if (text.size() >= outBuffer.capacity / 2) {
        writeAll(text.data(), text.size());
        return;
    }
    std::memcpy(outBuffer.data, text.data(), text.size());
    outBuffer.used = text.size();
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
