#pragma once
// A class class: the description of one persistent class in the class catalog, which names the
// class and knows where and how its instances are stored. The storage handler finds the class
// class of a request by class name (findClass) and lets it load, store, select, delete or update
// instances; the defaults here answer "not supported". The class list is the catalog's, registered
// once the catalog is loaded and cleared when the storage handler goes.
// Thread: the storage handler's; the class list is set before other threads look classes up.
#include "framework/MMU/CRcPtr.h"
#include "persistence/FSAI/IArchiveAccess.h"
#include "persistence/PLAI/IInstanceUpdateOperator.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SERI {
class IComplexTypeFactory;
}

namespace PLA {

class IClassClass : public SERI::IComplexType {
public:
    using ClassList = std::vector<IClassClass*>;

    // Registers the catalog's list (borrowed); a second list while one is registered is a fatal
    // error.
    static void setClassList(ClassList* list);
    static void clearClassList();
    static bool hasClassList();
    // The registered list, or null.
    static const ClassList* getClassList();
    // The first class whose name equals the name in upper case, or null; without a registered
    // list a fatal error.
    static IClassClass* findClass(const std::string& className);
    // The first class of the list whose name equals the name in upper case, or null.
    static IClassClass* findIn(const ClassList& list, const std::string& className);
    // Byte-wise order of the class names, for sorting the catalog.
    static bool compareByName(const IClassClass* a, const IClassClass* b);

    virtual bool deleteAllObjects() { return false; }
    // Loads the stored instance with that id into the target (a referenced object).
    virtual bool loadReferencedObject(std::uint16_t objectId, SERI::IComplexType& target)
    {
        static_cast<void>(objectId);
        static_cast<void>(target);
        return false;
    }
    virtual std::string getArchiveName() const = 0;
    // In upper case.
    virtual std::string getClassName() const = 0;
    // A new object id of the class; 0 when none can be given.
    virtual std::uint16_t assignNewObjectId() { return 0; }
    virtual std::string getImportFileName() const = 0;
    virtual bool patchObjectIds(const FSAI::IArchiveAccess::ObjectIdPairs& pairs)
    {
        static_cast<void>(pairs);
        return true;
    }
    virtual bool deleteObject(std::uint16_t objectId, bool flag)
    {
        static_cast<void>(objectId);
        static_cast<void>(flag);
        return false;
    }
    // Loads an instance into the object, which the creator makes by the class name when the
    // pointer is null (the caller then owns it); the member name, when given, names the stored
    // instance instead of the object's id.
    virtual bool loadObject(SERI::IComplexType*& object, std::uint16_t objectId, SERI::IComplexTypeFactory* creator,
                            const char* memberName)
    {
        static_cast<void>(object);
        static_cast<void>(objectId);
        static_cast<void>(creator);
        static_cast<void>(memberName);
        return false;
    }
    // Whether the last loadObject came upon a stored instance (its import file or its archive
    // record), whether or not it could be read: a load that failed without one asked for an
    // instance that was never stored. A class that cannot tell answers true.
    virtual bool lastLoadFoundInstance() const { return true; }
    virtual void setArchive(FSAI::IArchiveAccess* archive) { static_cast<void>(archive); }
    virtual void setPropertyStreamClass(IClassClass* propertyClass) { static_cast<void>(propertyClass); }
    virtual bool updateAllObjects(MMU::CRcPtr<PLAI::IInstanceUpdateOperator> updater)
    {
        static_cast<void>(updater);
        return false;
    }
    virtual bool storeObject(SERI::IComplexType& object)
    {
        static_cast<void>(object);
        return false;
    }

    // The factory of the class's instances, set when a creator is registered for the class.
    SERI::IComplexTypeFactory* getCreator() const { return m_creator; }
    void setCreator(SERI::IComplexTypeFactory* creator) { m_creator = creator; }
    // Set while an object is stored by exchange; passed on to the classes of referenced objects.
    bool isExchangeMode() const { return m_exchangeMode; }
    void setExchangeMode(bool exchange) { m_exchangeMode = exchange; }

private:
    SERI::IComplexTypeFactory* m_creator = nullptr;
    bool m_exchangeMode = false;
};

} // namespace PLA
