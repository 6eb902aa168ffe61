/*
 * Loads a list of installable releases and picks the first one that suits the attached foot. While
 * readFrom runs, create supplies the elements and raises m_foreignElement for an unknown class,
 * which readFrom checks once the base class has finished. isUpdateNecessary turns the foot's and
 * the table's differently written versions into plain numbers, so that they can be compared
 * directly.
 */
#include "machine/ASL/CUpdateTable.h"

#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CZrlVersionElement.h"
#include "machine/ASL/CZrlVersions.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>

namespace ASL {

namespace {

// The decimal number of the two characters at from; a character that is no digit (or the end of
// the text) ends it, no digits give 0.
std::int32_t twoDigits(const std::string& text, std::size_t from)
{
    // "1x" gives 1 and "x7" gives 0.
    std::int32_t value = 0;
    for (std::size_t i = from; i < from + 2 && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            break;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string characters(const std::string& text, std::size_t from)
{
    // substr throws when the start lies behind the end, so a short revision gives an empty part
    // instead.
    return from < text.size() ? text.substr(from, 2) : std::string();
}

} // namespace

CUpdateTable::CUpdateTable(CZrlVersions* versionSource) : m_versionSource(versionSource)
{
    TCSI_ASSERT(versionSource != nullptr);
}

std::int32_t CUpdateTable::footVersionNumber(const std::string& version)
{
    return twoDigits(version, 0) * 100 + twoDigits(version, 2);
}

std::int32_t CUpdateTable::tableRevisionNumber(const std::string& revision)
{
    // The second pair starts at 3 to skip the separator at index 2, which is not itself checked.
    return twoDigits(revision, 0) * 100 + twoDigits(revision, 3);
}

SERI::IInputStreamer& CUpdateTable::readFrom(SERI::IInputStreamer& streamer)
{
    // Cleared before each read, or a foreign class met in an earlier one would empty this table
    // too.
    m_foreignElement = false;
    IComplexType::readFrom(streamer);
    if (m_foreignElement) {
        g_trace.line(TCSI::kTraceError, "ZrlUpdateTable: a version of another class than ASL::CZrlVersionElement, the "
                                        "table is taken as empty");
        // Elements of the right class that were read before the foreign one are deleted as well.
        clearVersions();
    }
    return streamer;
}

void CUpdateTable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Date", m_date);
    SERI::addSimple(context, "Updatetablerevision", m_updateTableRevision);
    // The table passes itself as the factory, so the collection's elements come from create.
    SERI::CComplexCollection<std::vector<CZrlVersionElement*>> versions("Versions", &m_versions, this);
    context.addCollection(versions);
}

std::unique_ptr<SERI::IComplexType> CUpdateTable::create(const char* typeName)
{
    if (typeName != nullptr && std::strcmp(typeName, CZrlVersionElement::kClassName) == 0) {
        return std::make_unique<CZrlVersionElement>();
    }
    m_foreignElement = true;
    return nullptr;
}

bool CUpdateTable::isUpdateNecessary()
{
    const std::string application = m_versionSource->getApplicationVersion();
    // An application stored as "Invalid" counts as 0, so a release from "00.01" on is newer.
    const std::int32_t footApplication = application == "Invalid" ? 0 : footVersionNumber(application);
    const std::int32_t footBootloader = footVersionNumber(m_versionSource->getBootloaderVersion());
    const std::int32_t footHardware = footVersionNumber(m_versionSource->getHardwareRevision());
    for (const CZrlVersionElement* element : m_versions) {
        // With the foot at "0107", a release "01.07" is skipped (107 <= 107) and "01.08" goes on
        // to the other two tests, which demand equality.
        if (tableRevisionNumber(element->getApplicationRevision()) <= footApplication ||
            tableRevisionNumber(element->getBootloaderRevision()) != footBootloader ||
            tableRevisionNumber(element->getHardwareRevision()) != footHardware) {
            continue;
        }
        const std::string& revision = element->getApplicationRevision();
        // Revision "01.08" gives "ZRLApplication0108.hex".
        m_updateFileName = "ZRLApplication" + characters(revision, 0) + characters(revision, 3) + ".hex";
        g_trace.line(TCSI::kTraceInfo, "Update is necessary. Update-File Name= " + m_updateFileName);
        return true;
    }
    return false;
}

void CUpdateTable::clearVersions()
{
    for (CZrlVersionElement* element : m_versions) {
        delete element;
    }
    m_versions.clear();
}

} // namespace ASL
