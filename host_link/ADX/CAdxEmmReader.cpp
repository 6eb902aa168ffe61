/*
 * Reads a design through a binary input and reports its end over a link shared with the command.
 * readObject and the destructor both report through tell, and the first report clears the
 * callback, so a second one reaches nobody.
 */
#include "host_link/ADX/CAdxEmmReader.h"

#include "host_link/ADX/IAdxEmmReaderDoneCallback.h"
#include "serialisation/SERI/CTextFileInput.h"

#include <utility>

namespace ADX {

namespace {

// The binary form of the input.
constexpr std::int32_t kEmmReaderBinaryFormat = 3;

} // namespace

void CAdxEmmReader::CCallbackLink::detach()
{
    std::lock_guard lock(m_mutex);
    m_callback = nullptr;
}

void CAdxEmmReader::CCallbackLink::tell(EEnd end)
{
    std::lock_guard lock(m_mutex);
    // The callback runs with the mutex held, which is why detach waits for it. It must therefore
    // not call detach on the same link.
    IAdxEmmReaderDoneCallback* callback = m_callback;
    m_callback = nullptr;
    if (callback == nullptr) {
        return;
    }
    switch (end) {
    case EEnd::read:
        callback->onReadDone();
        break;
    case EEnd::refused:
        callback->onReadRefused();
        break;
    case EEnd::cancelled:
        callback->onCancel();
        break;
    }
}

CAdxEmmReader::CAdxEmmReader(const MMU::CGenericRcPtr<BTI::ITypedReader>& reader, LinkPtr link)
    : m_input(std::make_unique<SERI::CTextFileInput>(reader, kEmmReaderBinaryFormat)), m_link(std::move(link))
{
}

CAdxEmmReader::~CAdxEmmReader()
{
    if (m_link) {
        m_link->tell(CCallbackLink::EEnd::cancelled);
    }
}

bool CAdxEmmReader::readObject(SERI::ISerializable& object)
{
    m_input->readObject(object);
    const bool whole = !m_input->hasOwnFailure();
    if (m_link) {
        m_link->tell(whole ? CCallbackLink::EEnd::read : CCallbackLink::EEnd::refused);
        // With the link gone, the destructor reports no cancel, and a further read just returns
        // its result.
        m_link.reset();
    }
    return whole;
}

} // namespace ADX
