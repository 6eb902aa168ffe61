#pragma once
// Case folding of the names the platform layer compares without regard to case (host file
// names, registry keys and value names): ASCII letters only, as the machine's names are ASCII.
#include <string>

namespace platform {

std::string asciiLowerCase(std::string text);

} // namespace platform
