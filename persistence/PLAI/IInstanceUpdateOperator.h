#pragma once
// A change applied to every stored instance of one class: for each instance, the archive loads
// it into getInstanceToLoad (when not null), calls updateInstance when the load succeeded, and
// stores getInstanceToStore (when not null) back as the instance. Held by counted references;
// release deletes the operator with the last one. Thread: the counter changes on any thread
// under the operating-system services' lock; the operations run on the storage handler's.
#include <cstdint>

namespace SERI {
class IComplexType;
}

namespace PLAI {

class IInstanceUpdateOperator {
public:
    virtual ~IInstanceUpdateOperator() = default;
    IInstanceUpdateOperator(const IInstanceUpdateOperator&) = delete;
    IInstanceUpdateOperator& operator=(const IInstanceUpdateOperator&) = delete;

    void addRef();
    // Deletes the operator when the count returns to 0.
    void release();
    std::uint16_t getRefCount() const { return m_refCount; }

    // The object each stored instance is loaded into, or null.
    virtual SERI::IComplexType* getInstanceToLoad() = 0;
    // The object stored back after the update, or null.
    virtual SERI::IComplexType* getInstanceToStore() = 0;
    // Changes the loaded instance; false stops the update.
    virtual bool updateInstance() = 0;

protected:
    IInstanceUpdateOperator() = default;

private:
    std::uint16_t m_refCount = 0;
};

} // namespace PLAI
