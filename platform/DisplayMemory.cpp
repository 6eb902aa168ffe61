#include "platform/DisplayMemory.h"

#include "platform/AheadThread.h"

#include <mutex>

#include <sys/mman.h>

namespace platform {

namespace {

// A new private mapping of zero pages; null when the host refuses it.
void* mapZeroPages(std::size_t bytes)
{
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

// The block committed ahead until a caller takes it; the committing thread ends with the process.
struct PreparedBlock {
    ~PreparedBlock()
    {
        commit.wait();
        if (block != nullptr) {
            munmap(block, bytes);
        }
    }

    std::mutex mutex;
    void* block = nullptr;
    std::size_t bytes = 0;
    bool asked = false;
    // In the host's idle class: the pages are for a drawing that comes later.
    AheadThread committer{"display-pages"};
    AheadThread::Work commit;
};

PreparedBlock& preparedBlock()
{
    static PreparedBlock prepared;
    return prepared;
}

void* takePrepared(std::size_t bytes)
{
    PreparedBlock& prepared = preparedBlock();
    std::lock_guard lock(prepared.mutex);
    if (prepared.block == nullptr || prepared.bytes != bytes) {
        return nullptr;
    }
    void* block = prepared.block;
    prepared.block = nullptr;
    return block;
}

} // namespace

// Anonymous private mappings: zero pages that the kernel backs as they are first written, and that
// go back to it whole when released, so a window's buffers leave nothing behind in the C
// library's heaps either.
void* allocateDisplayMemory(std::size_t bytes) noexcept
{
    if (bytes == 0) {
        return nullptr;
    }
    if (void* prepared = takePrepared(bytes)) {
        return prepared;
    }
    return mapZeroPages(bytes);
}

void prepareDisplayMemory(std::size_t bytes) noexcept
{
    PreparedBlock& prepared = preparedBlock();
    std::lock_guard lock(prepared.mutex);
    if (prepared.asked || bytes == 0) {
        return;
    }
    prepared.asked = true;
    void* block = mapZeroPages(bytes);
    if (block == nullptr) {
        return;
    }
    // Committing writable pages leaves what they hold as it is, so that the block may be drawn
    // into meanwhile; a host without the request, or no thread to be had, commits them as they
    // are written, as for any block.
    prepared.commit = prepared.committer.post([block, bytes] { madvise(block, bytes, MADV_POPULATE_WRITE); });
    prepared.block = block;
    prepared.bytes = bytes;
}

void releaseDisplayMemory(void* block, std::size_t bytes) noexcept
{
    if (block != nullptr && bytes != 0) {
        munmap(block, bytes);
    }
}

} // namespace platform
