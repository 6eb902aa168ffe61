#pragma once
// The base of every exception object: a code (the exception type, see CExceptionInfo.h), an info
// text and a severity (2 fatal, 1 error, 0 warning, anything else information). Nothing is thrown:
// a reporter creates the object on the heap with no reference and hands it to the exception
// manager; every holder (the manager, each queued event) takes a reference, and the last release
// deletes it. The count changes atomically, so holders may sit on any thread.
#include <cstdint>
#include <string>

namespace EXMI {

class IExceptionHandler;

class IException {
public:
    // Destroying an exception that is still referenced is a fatal error.
    virtual ~IException();

    IException(const IException&) = delete;
    IException& operator=(const IException&) = delete;

    // Calls the handler's operation for the exception's class (not its code); a null handler is a
    // fatal error.
    virtual void accept(IExceptionHandler* handler) = 0;

    std::int32_t getCode() const { return m_code; }
    const std::string& getInfo() const { return m_info; }
    std::int32_t getSeverity() const { return m_severity; }
    // Only while one holder has it: the text is not guarded.
    void setInfo(std::string info) { m_info = std::move(info); }

    void addRef();
    // The release that brings the count to 0 deletes the exception.
    void release();
    std::uint16_t getRefCount() const { return m_refCount; }

protected:
    IException(std::int32_t code, std::string info, std::int32_t severity);

private:
    std::int32_t m_code;
    std::string m_info;
    std::uint16_t m_refCount = 0;
    std::int32_t m_severity;
};

} // namespace EXMI
