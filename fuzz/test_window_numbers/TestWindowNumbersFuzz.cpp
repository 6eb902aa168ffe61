// Fuzz target: the developer test window's reading of its value field, the text a developer types
// (cut at its first NUL byte) read as an integer and as a number. The integer must read again from
// its own decimal form; the number must be finite and read again, to the same float, from a form
// with all its digits; neither may change when blanks or a plus sign stand in front.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "ui/UICTalix0/Root.h"

#include <cmath>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* typed = text.c_str();

    const std::int32_t integer = UICTalix0::Root::integerOfText(typed);
    if (UICTalix0::Root::integerOfText(std::to_string(integer).c_str()) != integer) {
        kvdfuzz::reportFinding("an integer does not read again from its own form", typed, std::to_string(integer));
    }
    if (UICTalix0::Root::integerOfText((" \t" + text).c_str()) != integer) {
        kvdfuzz::reportFinding("leading blanks change the integer", typed);
    }

    const float number = UICTalix0::Root::numberOfText(typed);
    char form[64];
    std::snprintf(form, sizeof form, "%.9g", static_cast<double>(number));
    if (!std::isfinite(number)) {
        kvdfuzz::reportFinding("a number is not finite", typed, form);
    } else if (UICTalix0::Root::numberOfText(form) != number) {
        kvdfuzz::reportFinding("a number does not read again from its own form", typed, form);
    }
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    const std::string digits = first == std::string::npos ? std::string() : text.substr(first);
    if (digits.empty() || (digits[0] != '-' && digits[0] != '+')) {
        if (UICTalix0::Root::numberOfText(("  +" + digits).c_str()) != number) {
            kvdfuzz::reportFinding("a plus sign in front changes the number", typed);
        }
    }
    return 0;
}
