// MergeCookies over arbitrary cookie lists: the merged list is stored into the sent
// argument, holds each entry once, no deleted entry, and only entries it was given.
#include <fuzzer/FuzzedDataProvider.h>

#include <set>
#include <string>

#include "base/text_ops.h"
#include "fuzz/text/fuzz_check.h"
#include "web/cookies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  GbkText sent(input.ConsumeRandomLengthString(64));
  GbkText received(input.ConsumeRemainingBytesAsString());
  const GbkText sent_before = sent;
  const GbkText received_before = received;

  GbkText merged = MergeCookies(sent, received);
  FUZZ_CHECK(merged == sent);
  FUZZ_CHECK(received == TextRemoveSpaces(received_before));

  // Inputs where every byte of 0x80 or above is a lead byte with a true trail byte, so each
  // entry's characters are plain to tell apart.
  auto valid = [](const GbkText& text) {
    for (int32_t i = 0; i < text.Length(); ++i) {
      if (text.ByteAt(i) < 0x80) continue;
      if (GbkCharLength(text.View(), static_cast<std::size_t>(i)) == 1) return false;
      ++i;
    }
    return true;
  };
  if (!valid(sent_before) || !valid(received_before)) return 0;
  // Only on valid GBK: removing the blank after a lone lead byte can join it with the next
  // byte into an ideographic space, which a second pass then removes.
  FUZZ_CHECK(TextRemoveSpaces(received) == received);
  std::set<std::string> given;
  for (const GbkText& list : {TextRemoveSpaces(sent_before), received})
    for (const GbkText& entry : TextSplit(list, ";")) given.insert(entry.Bytes());
  std::set<std::string> seen;
  for (const GbkText& entry : TextSplit(merged, "; ")) {
    FUZZ_CHECK(seen.insert(entry.Bytes()).second);
    FUZZ_CHECK(given.count(entry.Bytes()) == 1);
    FUZZ_CHECK(TextRight(entry, 8) != GbkText("=deleted"));
  }
  return 0;
}
