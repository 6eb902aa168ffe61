#pragma once
// The one check of every parameter value that comes from outside the machine (the PC link's ports,
// scripts, the packet link, settings read from files and backups): against the parameter's
// dictionary entry, the id must exist, the value must be of the parameter's type (or a number that
// converts into it), a number finite and within its type's range, and a text or vector no longer
// than the machine keeps (see NOTE 1 in the .cpp). Each entry point calls it before the value
// reaches a parameter, and a value that fails changes nothing. Only static members on constant
// data: callable from any thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace PARI {

class CParameter;
class CVariant;

class CParamValueGate {
public:
    enum class ERefusal : std::uint8_t {
        eNone,
        // The dictionary has no parameter of the id.
        eUnknownId,
        // A value of another type that does not convert into the parameter's (a text for a number, a
        // vector for a text), or a text that holds no number for a number.
        eWrongType,
        // NaN or an infinity.
        eNotFinite,
        // A number beyond the range of the parameter's type (a 32-bit long, a float).
        eOutOfRange,
        // A text, vector or byte array longer than its bound.
        eTooLong,
    };

    // The most bytes of one text, also of each text of a list.
    static constexpr std::size_t kMaxTextBytes = 4096;
    // The most bytes of the elements of a vector (4 a long, 8 a double, a text its bytes).
    static constexpr std::size_t kMaxVectorBytes = 16384;
    // The most bytes of a byte array: the 16-bit length of its stored form (a thumbnail, a design's
    // colour information).
    static constexpr std::size_t kMaxByteArrayBytes = 0xFFFF;

    CParamValueGate() = delete;

    // The check of a value for the id. A null value or an empty variant holds nothing and passes
    // for a known id.
    static ERefusal check(std::int32_t id, const CVariant* value);
    // Every limit and layer value the parameter holds, checked for its id.
    static ERefusal check(const CParameter& parameter);
    // A number (a script's variable) for a boolean, long or float parameter: finite, and for a
    // long or a float within the range of that type. Any other type is eWrongType.
    static ERefusal checkNumber(std::int32_t id, double number);
    // Why a value was refused, as a line's end: "no parameter has this id", "a text of 5000 bytes,
    // more than 4096", ... Empty for eNone.
    static std::string describe(ERefusal refusal, const CVariant* value);

    // The most bytes of one text in the stored form of a set (its 16-bit length).
    static constexpr std::size_t kMaxStoredTextBytes = 0xFFFF;
    // Whether the stored form of a set can write the value: every text (also in a list) at most
    // kMaxStoredTextBytes. What the gate admits always fits; a value the machine set itself may not.
    static bool fitsStoredForm(const CVariant* value);
    // The first value of the parameter that a set's stored form writes (its limits and DEFAULT,
    // TEMP and USER with a stored flag) and fitsStoredForm refuses; null when all fit.
    static const CVariant* firstUnstorable(const CParameter& parameter);

    // check, and for a refusal one Error line of the package's trace: "<source>: <NAME> (<id>):
    // <describe>, refused". True when the value passes.
    static bool admit(std::int32_t id, const CVariant* value, const char* source);
    static bool admit(const CParameter& parameter, const char* source);
    // The Error line that admit writes, for an entry point that traces through its own observable;
    // without a source (null or empty) it starts with the parameter.
    static std::string refusalText(std::int32_t id, ERefusal refusal, const CVariant* value, const char* source);
};

} // namespace PARI
