#pragma once
// GIF's LZW compression of palette indexes, the one encoder of the project: the resource
// generator writes its GIF pictures with it and the GUI kit's tests their GIF files. A clear code
// first; codes grow from minCodeSize + 1 bits up to 12, and the table starts over with a clear
// code when its last code is taken; a clear code and the end code last; the codes packed least
// significant bit first into data sub-blocks of up to 255 bytes, then the block terminator.
// Thread: the caller's.
#include <cstdint>
#include <string>
#include <vector>

namespace uires {

// Appends the image data of the indexes (minCodeSize 2 to 11) to out: the sub-blocks and the
// terminator, without the minimum-code-size byte that precedes them in a file.
void gifLzw(const std::vector<std::uint8_t>& indexes, int minCodeSize, std::string& out);

} // namespace uires
