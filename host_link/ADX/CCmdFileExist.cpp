#include "host_link/ADX/CCmdFileExist.h"

#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CMessage.h"
#include "persistence/PCC/CCatalogFolder.h"

namespace ADX {

namespace {

// Codes of a failure (the reply is the result all the same).
constexpr std::uint32_t kExistCodeDeviceError = 17;

} // namespace

CCmdFileExist::CCmdFileExist(BTI::ITypedReader& reader, std::uint32_t bodyLength, PLAI::IPersistenceMGR*)
    : CDeviceCatalogCommand("CCmdFileExist", kExistCodeDeviceError)
{
    std::uint32_t remaining = bodyLength;
    std::string tag;
    std::uint32_t valueLength = 0;
    while (readItemHeader(reader, remaining, tag, valueLength)) {
        std::string* field = nullptr;
        if (tag == "FileName") {
            field = &m_fileName;
        } else if (tag == "Path") {
            field = &m_path;
        } else {
            skipUnknownTag(reader, "CCmdFileExisst: invalid ID-tag in message <", tag + ">", valueLength);
            continue;
        }
        if (!readValueText(reader, valueLength, *field)) {
            break;
        }
        m_active = true;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdFileExist - FileName <", m_fileName + ">");
}

bool CCmdFileExist::execute()
{
    return executeOnFile(m_fileName, "CCmdFileExist::execute: ");
}

void CCmdFileExist::visitFolder(const PCC::CatalogFolderPtr& folder)
{
    if (!m_active || isDone()) {
        return;
    }
    // The answer depends only on the device and the name: the folder path is not walked.
    m_found = entryExists(m_deviceName, m_path, m_fileName);
    g_trace.line(TCSI::kTraceInfo, "CCmdFileExist::visitFolder: ",
                 "<" + (folder.isNull() ? std::string() : folder->getNodeName()) + "> <" + m_fileName +
                     "> - found: " + (m_found ? "true" : "false"));
    done(0);
}

void CCmdFileExist::onDeviceSuccess()
{
    done(0);
}

std::string& CCmdFileExist::getReply()
{
    std::string& out = reply();
    out.clear();
    out.reserve(60);
    CMessage::appendLong(out, 15);
    out += "FileExistResult";
    const std::size_t resultAt = out.size();
    CMessage::appendLong(out, 0);
    std::string path = m_deviceName + "/";
    if (!m_path.empty()) {
        path += m_path + "/";
    }
    path += m_fileName;
    CMessage::appendItem(out, "FileName", path);
    CMessage::appendItem(out, "FileFound", m_found ? "true" : "false");
    CMessage::patchLength(out, resultAt);
    return out;
}

} // namespace ADX
