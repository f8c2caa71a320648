// The libFuzzer entry of one target, chosen when scripts/fuzz.sh compiles it.
#include "FuzzTargets.h"

namespace vantrel {

#ifndef VANTREL_FUZZ_FUNCTION
#error "VANTREL_FUZZ_FUNCTION names the target function"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VANTREL_FUZZ_FUNCTION(data, size);
    return 0;
}

}  // namespace vantrel
