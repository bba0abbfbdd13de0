#include "base/code_page.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// Every conversion decodes into this pivot first, so that a bad input byte and a character
// the target cannot hold can be told apart and each handled on its own.
constexpr const char* kPivot = "UTF-32LE";

struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
  iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return IconvHandle(handle);
}

const char* IconvName(CodePage page) {
  switch (page) {
    case CodePage::kGbk: return "CP936";
    case CodePage::kUtf8: return "UTF-8";
    case CodePage::kUtf16Le: return "UTF-16LE";
  }
  return "CP936";
}

std::size_t UnitSize(CodePage page) { return page == CodePage::kUtf16Le ? 2 : 1; }

// How many bytes a bad sequence costs in a charset named by a page: one, except in the
// fixed-width Unicode forms, where skipping less would misalign everything after it.
std::size_t UnitSize(std::string_view charset) {
  std::string upper;
  for (char c : charset) upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  for (std::string_view wide : {"UTF-16", "UTF16", "UCS-2", "UCS2"})
    if (upper.find(wide) != std::string::npos) return 2;
  for (std::string_view wide : {"UTF-32", "UTF32", "UCS-4", "UCS4"})
    if (upper.find(wide) != std::string::npos) return 4;
  return 1;
}

void AppendPivot(std::string& pivot, char32_t c) {
  for (int shift = 0; shift < 32; shift += 8) pivot.push_back(static_cast<char>((c >> shift) & 0xFF));
}

// Runs iconv over the whole input. A sequence iconv rejects is handed to on_bad with the
// number of bytes left; on_bad appends its stand-in and returns how many bytes to skip.
template <typename OnBad>
void RunIconv(iconv_t handle, std::string_view input, std::string& output, OnBad on_bad) {
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  std::array<char, 4096> buffer;
  while (in_left > 0) {
    char* out = buffer.data();
    std::size_t out_left = buffer.size();
    std::size_t result = iconv(handle, &in, &in_left, &out, &out_left);
    int error = errno;
    output.append(buffer.data(), buffer.size() - out_left);
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    std::size_t skip = on_bad(in_left, error);
    if (skip > in_left) skip = in_left;
    in += skip;
    in_left -= skip;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
  }
  char* out = buffer.data();
  std::size_t out_left = buffer.size();
  iconv(handle, nullptr, nullptr, &out, &out_left);
  output.append(buffer.data(), buffer.size() - out_left);
}

std::string DecodeToPivot(iconv_t decoder, std::string_view bytes, std::size_t unit) {
  std::string pivot;
  pivot.reserve(bytes.size() * 4);
  RunIconv(decoder, bytes, pivot, [&](std::size_t left, int error) {
    AppendPivot(pivot, kReplacementCharacter);
    // An incomplete sequence at the end is one bad character; anything else costs one unit,
    // so that the bytes after a bad one are still read.
    return error == EINVAL ? left : unit;
  });
  return pivot;
}

std::string EncodeFromPivot(iconv_t encoder, std::string_view pivot) {
  std::string out;
  out.reserve(pivot.size());
  RunIconv(encoder, pivot, out, [&](std::size_t, int) {
    out.push_back('?');
    return std::size_t{4};
  });
  return out;
}

// Handles are not shared between threads: each thread keeps its own, opened on first use.
struct ThreadConverters {
  std::array<IconvHandle, 3> decoders;
  std::array<IconvHandle, 3> encoders;
};

iconv_t Decoder(CodePage page) {
  thread_local ThreadConverters converters;
  auto& slot = converters.decoders[static_cast<std::size_t>(page)];
  if (!slot) slot = OpenIconv(kPivot, IconvName(page));
  return static_cast<iconv_t>(slot.get());
}

iconv_t Encoder(CodePage page) {
  thread_local ThreadConverters converters;
  auto& slot = converters.encoders[static_cast<std::size_t>(page)];
  if (!slot) slot = OpenIconv(IconvName(page), kPivot);
  return static_cast<iconv_t>(slot.get());
}

}  // namespace

std::string ConvertCodePage(std::string_view bytes, CodePage from, CodePage to) {
  if (bytes.empty()) return {};
  iconv_t decoder = Decoder(from);
  iconv_t encoder = Encoder(to);
  if (!decoder || !encoder) return {};
  return EncodeFromPivot(encoder, DecodeToPivot(decoder, bytes, UnitSize(from)));
}

bool DecodeCharsetToUtf8(std::string_view bytes, const std::string& charset, std::string* utf8) {
  IconvHandle decoder = OpenIconv(kPivot, charset.c_str());
  if (!decoder) return false;
  std::string pivot = DecodeToPivot(static_cast<iconv_t>(decoder.get()), bytes, UnitSize(charset));
  // The pivot never holds what UTF-8 cannot: iconv's decoders give whole code points only.
  std::string text = EncodeFromPivot(Encoder(CodePage::kUtf8), pivot);
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (std::string_view(text).starts_with(kBom)) text.erase(0, kBom.size());
  *utf8 = std::move(text);
  return true;
}
