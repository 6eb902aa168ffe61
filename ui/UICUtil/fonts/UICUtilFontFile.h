#pragma once
// The UI's font files: a 146-byte header that starts with the bytes 0x34 0x12, then blocks, each
// one page of the GUI kit's font record (gui_kit/screen/GkFont.h) for one range of character
// codes. loadFontFile reads a file by its plain name in the working folder of the file access
// into a chain of pages in file order; the font provider owns the chain it gets.
// Thread: any; the file-access factory must stay installed while a file is read.
#include <cstdint>
#include <string>

struct GkFont;

namespace UICUtil {

// The largest bitmap data a block may declare; a block declaring more is refused.
constexpr std::uint32_t kFontBlockDataLimit = 1024 * 1024;

// The pages of the file, or null when no block could be read; each refused block is named in an
// Error trace with the file, and the blocks before it stay. Free the result with deleteFontChain.
GkFont* loadFontFile(const std::string& name);

// Frees a chain that loadFontFile made (records, offsets and bitmap data); null does nothing.
void deleteFontChain(const GkFont* head);

} // namespace UICUtil
