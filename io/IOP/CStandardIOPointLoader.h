#pragma once
// The standard IO-point loader: the singleton beside the IO-point registry that keeps a list of
// points for the machine's own point configurations. On this platform the emulator realises
// every point, so nothing fills or reads the list. Thread: the start-up thread. One per process:
// created by the start-up and deleted by its tear-down.
#include <vector>

namespace IOPI {
class IIOPoint;
}

namespace IOP {

class CStandardIOPointLoader {
public:
    // Creates the one instance; a second is a fatal error.
    static void createInstance();
    // Deletes the instance; none is a fatal error.
    static void deleteInstance();
    // The instance, or null.
    static CStandardIOPointLoader* getInstance();

    CStandardIOPointLoader(const CStandardIOPointLoader&) = delete;
    CStandardIOPointLoader& operator=(const CStandardIOPointLoader&) = delete;

private:
    CStandardIOPointLoader() = default;
    ~CStandardIOPointLoader() = default;

    // Not owned.
    std::vector<IOPI::IIOPoint*> m_points;
};

} // namespace IOP
