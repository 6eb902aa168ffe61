#pragma once
// An archive whose members can be opened like files: a name "container|member" handed to the
// file readers names a member (a command script inside a ZIP archive, for one). This package
// defines the interface and the registry that finds the container type by the container's
// file extension; the persistence package supplies the ZIP archives and registers them under
// "zip" at start-up. Containers are shared through counted pointers and guard themselves.
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/FSAI/IReader.h"

#include <map>
#include <string>
#include <vector>

namespace SERI {

class IFileContainer {
public:
    using ReaderPtr = MMU::CGenericRcPtr<FSAI::IReader>;
    using ContainerPtr = MMU::CGenericRcPtr<IFileContainer>;

    virtual ~IFileContainer();

    // Drops what the container keeps of its archive (open file, directory).
    virtual void release() = 0;
    // True when the archive holds a member of that name.
    virtual bool hasMember(const std::string& member) = 0;
    // Appends the names of the archive's members.
    virtual void getMembers(std::vector<std::string>& members) = 0;
    // A reader over the member; empty when there is no such member.
    virtual ReaderPtr openMember(const std::string& member) = 0;
    // Finds and reads the archive when needed; tells whether the container can be used.
    virtual bool makeUsable() = 0;

    // The registry of container types by extension. Types are registered during start-up, before
    // other threads use the registry; afterwards it is only read, so it has no lock.
    class CFactory {
    public:
        // Stores into result the container of that name (empty when there is none).
        using OpenFunction = void (*)(ContainerPtr& result, const std::string& containerName);
        // Drops the cached container of that name, or every cached one for an empty name.
        using ReleaseFunction = void (*)(const std::string& containerName);

        static CFactory& instance();

        // Stores both functions under the lower-cased extension; an extension registered already
        // is a programming error (assertion).
        void registerType(const std::string& extension, OpenFunction open, ReleaseFunction release);
        // A non-empty name goes to the release function of its extension, if any; an empty name
        // to every registered release function.
        void release(const std::string& containerName);
        // The container, or empty when no type is registered for the extension, the type finds
        // none, or the container is not usable.
        ContainerPtr openContainer(const std::string& containerName);
        // The member reader for a path "container|member"; empty when the path names no member
        // (no "|", nothing after it), the container cannot be opened, or it has no such member.
        // A second "|" in the member part is dropped.
        ReaderPtr openFile(const std::string& path);

    private:
        CFactory() = default;

        std::map<std::string, OpenFunction> m_openFunctions;
        std::map<std::string, ReleaseFunction> m_releaseFunctions;
    };

protected:
    IFileContainer() = default;
    IFileContainer(const IFileContainer&) = delete;
    IFileContainer& operator=(const IFileContainer&) = delete;
};

} // namespace SERI
