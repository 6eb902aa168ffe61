#pragma once
// A walk through a device's folders on one thread: a request that reads folder after folder down a
// path, or a visit of a stick's whole tree. While one is open on a thread, the file access keeps
// the deepest host path of the walk whose every step below its device's folder it found to be no
// symbolic link, and looks up only the steps below it on later paths: reading the folders down a
// path of depth d then costs about d look-ups in all instead of d * d / 2 (see NOTE 1).
// Walks nest: an inner one is part of the outermost, which keeps what was seen.
// Thread: the one that opens it, where it also ends. Header-only: the file access's users open
// walks without linking it.
#include <string>

namespace FSAI {

class CFolderWalk {
public:
    CFolderWalk()
    {
        if (s_open == nullptr) {
            s_open = this;
        }
    }
    ~CFolderWalk()
    {
        if (s_open == this) {
            s_open = nullptr;
        }
    }
    CFolderWalk(const CFolderWalk&) = delete;
    CFolderWalk& operator=(const CFolderWalk&) = delete;

    // The outermost walk open on the calling thread, or null.
    static CFolderWalk* current() { return s_open; }

    // The host path whose steps below its device's folder were found to be no links; empty at
    // first. For the file access.
    std::string& checkedPath() { return m_checked; }

private:
    std::string m_checked;
    static inline thread_local CFolderWalk* s_open = nullptr;
};

} // namespace FSAI

// NOTE 1: a symbolic link in a device's folder is never followed (the file access refuses every
// path through one), so each path below a device's folder has its steps looked up. A walk reads
// every folder on its way, each by a path that repeats the steps of the one before: without a walk
// the steps are looked up again each time. What the walk keeps holds for the walk only: a link
// that another program puts into a device's folder meanwhile is met by the next walk, as a link
// put there between a look-up and the open that follows it always could be.
