/*
 * Finds the container type for a name by its extension and opens containers, or members inside
 * them, through the functions registered for that type. openFile splits the path, gets the
 * container from openContainer and asks it for the member. A failure along the way comes back as
 * an empty pointer, so callers must test the result before use.
 */
#include "serialisation/SERI/IFileContainer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CUtilities.h"

namespace SERI {

namespace {

// The key of a container name: its lower-cased last "."-piece, or the whole lower-cased name
// when it has no ".".
std::string extensionOf(const std::string& containerName)
{
    // "Scripts.V2.ZIP" becomes "scripts.v2.zip" and gives "zip".
    std::string lower = containerName;
    CUtilities::toLower(lower);
    std::vector<std::string> pieces;
    if (CUtilities::split(lower, ".", pieces)) {
        return pieces.back();
    }
    return lower;
}

} // namespace

IFileContainer::~IFileContainer() = default;

IFileContainer::CFactory& IFileContainer::CFactory::instance()
{
    static CFactory factory;
    return factory;
}

void IFileContainer::CFactory::registerType(const std::string& extension, OpenFunction open, ReleaseFunction release)
{
    // Lookups go through extensionOf, which lower-cases too; a key stored with capitals would
    // never be found.
    std::string key = extension;
    CUtilities::toLower(key);
    // The line is the one under which the machine reports this check.
    TCSI_ASSERT_AT(m_openFunctions.count(key) == 0, 170);
    TCSI_ASSERT(open != nullptr && release != nullptr);
    m_openFunctions[key] = open;
    m_releaseFunctions[key] = release;
}

void IFileContainer::CFactory::release(const std::string& containerName)
{
    // The empty name is passed on as it is, since a release function takes it to mean all its
    // cached containers.
    if (containerName.empty()) {
        for (const auto& [extension, function] : m_releaseFunctions) {
            function(containerName);
        }
        return;
    }
    const auto found = m_releaseFunctions.find(extensionOf(containerName));
    if (found != m_releaseFunctions.end()) {
        found->second(containerName);
    }
}

IFileContainer::ContainerPtr IFileContainer::CFactory::openContainer(const std::string& containerName)
{
    ContainerPtr container;
    const auto found = m_openFunctions.find(extensionOf(containerName));
    if (found == m_openFunctions.end()) {
        return container;
    }
    found->second(container, containerName);
    // A container that was found but cannot be used is dropped here, so callers need only test for
    // an empty pointer.
    if (container.get() != nullptr && !container->makeUsable()) {
        container = ContainerPtr();
    }
    return container;
}

IFileContainer::ReaderPtr IFileContainer::CFactory::openFile(const std::string& path)
{
    std::vector<std::string> pieces;
    if (!CUtilities::split(path, "|", pieces)) {
        return ReaderPtr();
    }
    ContainerPtr container = openContainer(pieces.front());
    if (container.get() == nullptr) {
        return ReaderPtr();
    }
    // The pieces are joined without a separator: "a.zip|b|c" opens member "bc" of "a.zip".
    std::string member;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        member += pieces[i];
    }
    return container->openMember(member);
}

} // namespace SERI
