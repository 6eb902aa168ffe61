#pragma once
// The one source of the UI's pictures and help pages: named images are sought in the skin,
// graphics and language archives and as loose files on the memory stick.
// Thread: UI thread.
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/FSAI/IReader.h"
#include "ui/UIF/CUIFStreamedBitmapProvider.h"

#include <cstdint>
#include <string>

namespace UICUtil {

class CUIBitmapStreamFactory {
public:
    // The byte stream of one image: an archive member or a file. The size is measured once, at
    // construction; a reader that is missing or not in order gives size 0 and reads nothing.
    // Made with new and owned by whoever receives it (a bitmap provider deletes it after decoding).
    class CStreamReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        using ReaderPtr = MMU::CGenericRcPtr<FSAI::IReader>;

        // type: "png", "bmp" or "gif".
        CStreamReader(const ReaderPtr& reader, const std::string& type);

        std::uint32_t getSize() override;
        const char* getType() override;
        bool read(void* buffer, std::uint32_t count) override;

    private:
        ReaderPtr m_reader;
        std::int32_t m_size = 0;
        std::string m_type;
    };
};

} // namespace UICUtil
