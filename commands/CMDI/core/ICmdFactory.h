#pragma once
// Creates script commands by class name: the script reader names the class of every command it
// reads. The start-up registers every command class before any script runs; afterwards the
// table is only read, by any thread, without a lock. One instance, made on first use.
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <map>
#include <memory>
#include <string>

namespace CMDI {

class ICmd;

class ICmdFactory : public SERI::IComplexTypeFactory {
public:
    // Makes a new, default-constructed command.
    using Creator = std::unique_ptr<ICmd> (*)();

    static ICmdFactory* getInstance();

    // A second registration of a name replaces the first; a null creator is a programming error
    // (assertion).
    void registerCreator(const std::string& className, Creator creator);
    // The creator, or null for a name never registered (no trace).
    Creator getCreator(const std::string& className) const;
    // A new command of the class. The name comes from a script: one without a creator is traced
    // at Error on "CMDI" and answered with null.
    std::unique_ptr<ICmd> createCmd(const char* className) const;
    // As createCmd, for readers that create nested objects by type name.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    std::map<std::string, Creator, std::less<>> m_creators;
};

// The creator of command class T, for registrations: CMDI::cmdCreatorOf<CCmdWait>.
template <class T>
std::unique_ptr<ICmd> cmdCreatorOf()
{
    return std::make_unique<T>();
}

} // namespace CMDI
