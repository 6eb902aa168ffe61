#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"

namespace UICUtil {

CUIBitmapStreamFactory::CStreamReader::CStreamReader(const ReaderPtr& reader, const std::string& type)
    : m_reader(reader), m_type(type)
{
    FSAI::IReader* file = m_reader.get();
    if (file == nullptr || !file->isOk()) {
        return;
    }
    file->seek(0, 2);
    const std::int32_t end = file->tell();
    file->seek(0, 0);
    m_size = end > 0 ? end : 0;
}

std::uint32_t CUIBitmapStreamFactory::CStreamReader::getSize()
{
    return static_cast<std::uint32_t>(m_size);
}

const char* CUIBitmapStreamFactory::CStreamReader::getType()
{
    return m_type.c_str();
}

bool CUIBitmapStreamFactory::CStreamReader::read(void* buffer, std::uint32_t count)
{
    FSAI::IReader* file = m_reader.get();
    if (file == nullptr || !file->isOk()) {
        return false;
    }
    return file->read(buffer, count) == count;
}

} // namespace UICUtil
