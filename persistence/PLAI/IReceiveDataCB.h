#pragma once
// The answer of one asynchronous persistence request. The caller owns it and keeps it alive until
// the answer came; exactly one answer arrives per request, on the storage handler's thread.
#include <cstdint>

namespace PLAI {

class IReceiveDataCB {
public:
    // Outcomes of receiveStatus.
    static constexpr std::uint32_t kStatusSuccess = 1;
    static constexpr std::uint32_t kStatusFailure = 2;
    // storeCatalog: the catalog could not be written.
    static constexpr std::uint32_t kStatusCatalogNotStored = 3;
    // deleteAllOfClass: the class refused to delete its objects.
    static constexpr std::uint32_t kStatusRefused = 4;

    virtual ~IReceiveDataCB() = default;

    // The request produced a result: a load or select hands over the loaded object's address;
    // 0 counts as failure.
    virtual void receiveData(std::uintptr_t value) = 0;
    // The request ended with a status (kStatus...).
    virtual void receiveStatus(std::uint32_t status) = 0;

protected:
    IReceiveDataCB() = default;
    IReceiveDataCB(const IReceiveDataCB&) = default;
    IReceiveDataCB& operator=(const IReceiveDataCB&) = default;
};

} // namespace PLAI
