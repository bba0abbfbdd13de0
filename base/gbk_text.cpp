#include "base/gbk_text.h"

#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "base/code_page.h"
#include "base/runtime_hooks.h"

namespace {

std::string_view UpToFirstNul(std::string_view bytes) {
  std::size_t nul = bytes.find('\0');
  return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Handlers use literals on every event, so each literal is converted once. The key is the
// literal's address; the stored UTF-8 copy guards against a caller passing a buffer whose
// contents change under the same address.
class LiteralCache {
 public:
  GbkText Get(const char* utf8, std::size_t length) {
    std::string_view source(utf8, length);
    {
      std::shared_lock lock(mutex_);
      auto found = entries_.find(utf8);
      if (found != entries_.end() && found->second.utf8 == source) return found->second.gbk;
    }
    GbkText converted = GbkText::FromUtf8(source);
    std::unique_lock lock(mutex_);
    entries_[utf8] = Entry{std::string(source), converted};
    return converted;
  }

 private:
  struct Entry {
    std::string utf8;
    GbkText gbk;
  };
  std::shared_mutex mutex_;
  std::unordered_map<const char*, Entry> entries_;
};

// A std::string for each ASCII literal whose Bytes() someone asked for, keyed by its address.
class LiteralStrings {
 public:
  const std::string& Get(std::string_view literal) {
    Key key{literal.data(), literal.size()};
    {
      std::shared_lock lock(mutex_);
      auto found = entries_.find(key);
      if (found != entries_.end()) return found->second;
    }
    std::unique_lock lock(mutex_);
    return entries_.try_emplace(key, literal).first->second;
  }

 private:
  using Key = std::pair<const char*, std::size_t>;
  std::shared_mutex mutex_;
  std::map<Key, std::string> entries_;
};

}  // namespace

GbkText::GbkText(std::string_view bytes) : bytes_(std::string(UpToFirstNul(bytes))) {}
GbkText::GbkText(std::string bytes) : bytes_(std::move(bytes)) {
  std::string& owned = std::get<kOwned>(bytes_);
  std::size_t nul = owned.find('\0');
  if (nul != std::string::npos) owned.resize(nul);
}

GbkText GbkText::FromCString(const char* bytes) {
  return GbkText(std::string_view(bytes ? bytes : ""));
}

const std::string& GbkText::Bytes() const {
  if (bytes_.index() == kOwned) return std::get<kOwned>(bytes_);
  // Literals live as long as the program, and so do their copies here; never destroyed,
  // since worker threads that outlive main may still read them.
  static LiteralStrings& strings = *new LiteralStrings;
  return strings.Get(std::get<kLiteral>(bytes_));
}

GbkText& GbkText::operator+=(const GbkText& other) {
  if (bytes_.index() == kLiteral) bytes_ = std::string(std::get<kLiteral>(bytes_));
  std::get<kOwned>(bytes_) += other.View();
  return *this;
}

GbkText GbkText::FromUtf8(std::string_view utf8) {
  utf8 = UpToFirstNul(utf8);
  if (IsAscii(utf8)) return GbkText(utf8);
  return GbkText(ConvertCodePage(utf8, CodePage::kUtf8, CodePage::kGbk));
}

std::string GbkText::ToUtf8() const {
  if (IsAscii(View())) return std::string(View());
  return ConvertCodePage(View(), CodePage::kGbk, CodePage::kUtf8);
}

GbkText operator""_gbk(const char* utf8, std::size_t length) {
  if (IsAscii(std::string_view(utf8, length))) return GbkText(std::string_view(utf8, length));
  // Never destroyed: worker threads that outlive main may still use literals.
  static LiteralCache& cache = *new LiteralCache;
  return cache.Get(utf8, length);
}

ByteArray ByteArray::Left(int32_t count) const {
  if (count <= 0) return ByteArray();
  return ByteArray(bytes_.substr(0, static_cast<std::size_t>(count)));
}

namespace {

[[noreturn]] void IndexOutOfRange() {
  RuntimeFatalError(FatalError::kIndexOutOfRange, "数组成员访问越界"_gbk);
}

}  // namespace

const GbkText& TextArray::At(int32_t index) const {
  if (index < 1 || index > Count()) IndexOutOfRange();
  return items_[static_cast<std::size_t>(index - 1)];
}

GbkText& TextArray::At(int32_t index) {
  if (index < 1 || index > Count()) IndexOutOfRange();
  return items_[static_cast<std::size_t>(index - 1)];
}
