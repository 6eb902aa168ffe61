#include "persistence/FSACmd/CCmdFSAWriteFile.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CSimpleCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <array>
#include <memory>

namespace FSACmd {

namespace {

constexpr std::int32_t kFlashMedium = 0;
constexpr std::int32_t kOtherMedium = 1;

// Whether the writer took every byte and stayed in order.
bool writeAll(FSAI::IWriter& writer, const unsigned char* bytes, std::uint32_t count)
{
    return writer.write(bytes, count) == count && writer.isOk();
}

} // namespace

void CCmdFSAWriteFile::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFSAWriteFile>);
}

void CCmdFSAWriteFile::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Path", m_path);
    SERI::addSimple(context, "Flash", m_flash);
    SERI::CSimpleCollection<std::vector<std::uint32_t>> data("Data", &m_data);
    context.addCollection(data);
    SERI::addOptional(context, "Truncate", m_truncate, true);
}

void CCmdFSAWriteFile::doExecute()
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        notifyFailed();
        return;
    }
    std::unique_ptr<FSAI::IWriter> writer =
        files->createWriter(m_flash ? kFlashMedium : kOtherMedium, m_path, m_truncate);
    if (writer == nullptr || !writer->isOk()) {
        notifyFailed();
        return;
    }
    std::array<unsigned char, kBufferSize> buffer;
    std::uint32_t filled = 0;
    bool written = true;
    for (const std::uint32_t element : m_data) {
        buffer[filled++] = static_cast<unsigned char>(element & 0xFF);
        if (filled == kBufferSize) {
            written = writeAll(*writer, buffer.data(), filled);
            filled = 0;
            if (!written) {
                break;
            }
        }
    }
    if (written && filled > 0) {
        written = writeAll(*writer, buffer.data(), filled);
    }
    writer.reset(); // closes the file
    if (!written) {
        notifyFailed("Failed to write: " + m_path);
        return;
    }
    notifySuccessful();
}

} // namespace FSACmd
