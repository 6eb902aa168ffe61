#pragma once
// The sweep of the number fields of one object: its text as the PC sends it (the gateway's XML
// dialect, or a script's XMLENV), every simple attribute written (optional ones at their default
// too), with the place and kind of each field that holds a number or a text recorded, so that a
// target can set each field in turn to the extreme values of its kind and deliver the text.
// Thread: the calling one; the object is only written.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SERI {
class IComplexType;
}

namespace kvdfuzz {

// The classes the start-up registers with the message factory (messages true) or the command
// factory, those built, in registration order, without the names in leftOut.
std::vector<std::string> registeredClasses(bool messages, const std::vector<std::string>& leftOut);
// Whether the name is one of the names.
bool isListed(const std::string& name, const std::vector<std::string>& names);
// A message of the class as the PC would send it. A message of a parameter is written only with
// its parameter: it gets a long parameter of the dictionary. Null for a class the factory lacks.
std::unique_ptr<SERI::IComplexType> sampleMessage(const std::string& name);

enum class FieldKind { kInt16, kUInt16, kInt32, kUInt32, kFloat, kDouble, kText };

struct SweepField {
    std::string name;
    // The value's characters in the text, the space after a number included.
    std::size_t offset = 0;
    std::size_t length = 0;
    FieldKind kind = FieldKind::kInt32;
};

struct SweepForm {
    std::string text;
    std::vector<SweepField> fields;
};

enum class SweepDialect {
    kGateway, // the XML dialect of the message gateway's texts: the object's attributes
    kScript,  // XMLENV: the object as a top-level element
};

// The object's text in the dialect with its number and text fields.
SweepForm writeSweepForm(SERI::IComplexType& object, SweepDialect dialect);

// The values a field of the kind is set to, as the text that stands for them: 0, -1, 1, the
// kind's least and greatest value, 2^28 and 2^31; for floating point also NaN, +inf, -inf and
// 1e30. A text field gets all of them, quoted, as scripts write numbers in texts.
const std::vector<std::string>& extremeValues(FieldKind kind);

// The form's text with the field's value replaced by the value text.
std::string withValue(const SweepForm& form, std::size_t field, const std::string& value);

// What one input of a sweep target asks for. Its first line:
//   "all"       every class the target covers, each in its default form, every field set to
//               every extreme value in turn (the regression run's whole sweep);
//   "*"         the object of the body, every field to every extreme value;
//   "C F V"     (three numbers) field F of the body's object, or of class C's default form when
//               there is no body, set to extreme value V, each taken modulo their counts;
// any other input is delivered as it is (libFuzzer's free values and names).
struct SweepInput {
    enum class Kind { kAll, kEveryField, kOneField, kAsIs };
    Kind kind = Kind::kAsIs;
    std::size_t classIndex = 0;
    std::size_t field = 0;
    std::size_t value = 0;
    // The text after the first line, or the whole input as it is.
    std::string body;
};

SweepInput readSweepInput(const std::uint8_t* data, std::size_t size);

// Hands deliver the form's text with each field set to each of its extreme values in turn, with
// a description ("<what>.<field>=<value>").
using SweepDelivery = std::function<void(const std::string& text, const std::string& description)>;
void sweepFields(const SweepForm& form, const std::string& what, const SweepDelivery& deliver);

} // namespace kvdfuzz
