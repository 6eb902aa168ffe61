#pragma once
// The standard IO-point loader: will create the machine's IO points from their configuration. It
// loads nothing yet. Thread: the start-up thread. One per process: created by the start-up and
// deleted by its tear-down.
namespace IOP {

class CStandardIOPointLoader {
public:
    // Creates the one instance; a second is a fatal error.
    static void createInstance();
    // Deletes the instance; none is a fatal error.
    static void deleteInstance();
    // The instance, or null.
    static CStandardIOPointLoader* existingInstance();

    CStandardIOPointLoader(const CStandardIOPointLoader&) = delete;
    CStandardIOPointLoader& operator=(const CStandardIOPointLoader&) = delete;

private:
    CStandardIOPointLoader() = default;
    ~CStandardIOPointLoader() = default;
};

} // namespace IOP
