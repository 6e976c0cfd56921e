// The strict integer conversion against its model: same verdict on every text, the same value
// when accepted, and the text whole in the message when refused.
#include "model.h"

#include "platform/conversion.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const String text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> expected = modelInteger(text);
    try {
        const int value = StrToInt(text);
        if (!expected || *expected != value) {
            std::fprintf(stderr, "accepted as %d, model says %s\n", value,
                         expected ? std::to_string(*expected).c_str() : "refuse");
            std::abort();
        }
    } catch (const EConvertError& error) {
        if (expected) {
            std::fprintf(stderr, "refused, model says %d\n", *expected);
            std::abort();
        }
        if (error.Message() + "." != modelRefusal(text))
            std::abort();
    }
    return 0;
}
