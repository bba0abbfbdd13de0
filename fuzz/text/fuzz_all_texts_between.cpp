// AllTextsBetween with every option: it always ends, empties the array first, and every
// piece it keeps is non-empty and within the length limit.
#include <fuzzer/FuzzedDataProvider.h>

#include "base/runtime_hooks.h"
#include "fuzz/text/fuzz_check.h"
#include "web/text_markers.h"

namespace {

long pumps = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallEventsPump([] { ++pumps; });
  FuzzedDataProvider input(data, size);
  AllTextsBetweenOptions options;
  options.case_sensitive = input.ConsumeBool();
  options.max_length = input.ConsumeIntegralInRange<int32_t>(-1, 12);
  options.keep_start_marker = input.ConsumeBool();
  options.keep_end_marker = input.ConsumeBool();
  options.start_position = input.ConsumeIntegralInRange<int32_t>(-2, 40);
  options.prefix = GbkText(input.ConsumeRandomLengthString(3));
  options.suffix = GbkText(input.ConsumeRandomLengthString(3));
  const GbkText start_marker(input.ConsumeRandomLengthString(6));
  const GbkText end_marker(input.ConsumeRandomLengthString(6));
  const GbkText text(input.ConsumeRemainingBytesAsString());

  TextArray out{"stale"};
  pumps = 0;
  int32_t count = AllTextsBetween(text, start_marker, end_marker, out, options);
  FUZZ_CHECK(count == out.Count());
  // Every pair starts after the one before, so there are at most as many pairs as bytes,
  // each letting messages run at most four times.
  FUZZ_CHECK(pumps <= 4L * (text.Length() + 1));
  for (const GbkText& piece : out) {
    FUZZ_CHECK(!piece.IsEmpty());
    if (options.max_length != 0) FUZZ_CHECK(piece.Length() < options.max_length);
  }
  return 0;
}
