#pragma once
// Case-blind look-ups of a name among a host folder's entries. A folder is read once; the kernel's
// change notices (inotify) then report every entry made, removed or renamed in it, and each is
// applied to the kept names before the next answer, so that an answer is what a fresh listing
// would give at that moment. A folder whose notices cannot be had is read at every look-up (see
// NOTE 1 in the source). Thread: any.
#include <string>

namespace platform {

// Looks in the folder for the entry whose name equals name without regard to ASCII case: found
// receives the entry's own name (the first such entry in the order the folder lists them where it
// holds several), or is emptied when the folder holds none. False when the folder cannot be
// listed.
bool findEntryIgnoringCase(const std::string& folder, const std::string& name, std::string& found);

} // namespace platform
