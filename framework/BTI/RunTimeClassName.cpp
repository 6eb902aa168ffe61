/*
 * Demangles the type's name through the C++ ABI library, whose result is malloc'ed and so goes to
 * std::free; failure yields the raw name.
 */
#include "framework/BTI/RunTimeClassName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace BTI {

std::string runTimeClassName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(type.name());
}

} // namespace BTI
