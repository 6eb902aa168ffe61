#pragma once
// The entries of a folder that match a path pattern, one after the other. Made by the file-access
// factory and shared through MMU::CRcPtr; the last release deletes it. The entries "." and ".."
// of a listed folder come too: callers skip them. Thread: one user at a time.
#include "framework/MMU/CRefCounted.h"

namespace FSAI {

class CFileInfo;

class IFileEnumerator : public MMU::CRefCounted {
public:
    // Fills the record with the waiting entry and moves on; a default record when none waits.
    virtual void getNextFile(CFileInfo& info) = 0;
    // An entry waits.
    virtual bool hasMoreFiles() const = 0;
};

} // namespace FSAI
