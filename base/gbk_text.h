// Value types shared by every layer: GBK texts, byte blocks and 1-based text arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A byte string in code page 936. It never holds a NUL byte: building one from bytes keeps
// what stands before the first zero, as a C string would. The null text is the empty text.
//
// A plain string literal converts implicitly only when it is ASCII, and the compiler checks
// that: a UTF-8 literal such as "阅读：" would otherwise hold UTF-8 bytes and never match a GBK
// page. Chinese literals go through "阅读："_gbk. Such a literal text refers to the literal
// itself (static storage) until it is changed, so the check can run at compile time.
class GbkText {
 public:
  GbkText() = default;
  template <std::size_t N>
  consteval GbkText(const char (&ascii_literal)[N])  // NOLINT: ASCII literals convert implicitly
      : bytes_(std::in_place_index<kLiteral>, ascii_literal, LiteralLength(ascii_literal, N)) {
    for (std::size_t i = 0; i < N; ++i)
      if (static_cast<unsigned char>(ascii_literal[i]) >= 0x80)
        throw "a GbkText literal must be ASCII; write Chinese as \"...\"_gbk";
  }
  GbkText(std::string_view bytes);
  GbkText(std::string bytes);
  // Bytes from a C API; a null pointer gives the empty text.
  static GbkText FromCString(const char* bytes);

  // The program's own literals are written in UTF-8 source; this converts them to GBK.
  static GbkText FromUtf8(std::string_view utf8);
  std::string ToUtf8() const;

  int32_t Length() const { return static_cast<int32_t>(View().size()); }
  bool IsEmpty() const { return View().empty(); }
  const std::string& Bytes() const;
  std::string_view View() const {
    return bytes_.index() == kOwned ? std::string_view(std::get<kOwned>(bytes_)) : std::get<kLiteral>(bytes_);
  }
  // A literal ends at its first NUL, so its view is terminated as a C string.
  const char* CStr() const { return View().data(); }
  unsigned char ByteAt(int32_t zero_based) const { return static_cast<unsigned char>(View()[zero_based]); }

  GbkText& operator+=(const GbkText& other);
  friend GbkText operator+(GbkText a, const GbkText& b) { a += b; return a; }
  friend bool operator==(const GbkText& a, const GbkText& b) { return a.View() == b.View(); }
  friend auto operator<=>(const GbkText& a, const GbkText& b) { return a.View() <=> b.View(); }

 private:
  static constexpr std::size_t kOwned = 0;
  static constexpr std::size_t kLiteral = 1;
  static consteval std::size_t LiteralLength(const char* literal, std::size_t size) {
    std::size_t length = 0;
    while (length < size && literal[length] != '\0') ++length;
    return length;
  }

  std::variant<std::string, std::string_view> bytes_;
};

// The byte length, 1 or 2, of the GBK character starting at bytes[at] (at < size), as the
// code-page converter reads it: a lead byte 0x81-0xFE followed by a trail byte 0x40-0xFE
// other than 0x7F makes one double-byte character; any other byte, and a lead byte that ends
// the bytes, stands alone. Every walk over GBK characters (text operations, the regex
// matcher) steps by this rule, so they agree on where characters start.
inline std::size_t GbkCharLength(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x81 || lead > 0xFE || at + 1 >= bytes.size()) return 1;
  const auto trail = static_cast<unsigned char>(bytes[at + 1]);
  return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 1;
}

// "搜索"_gbk: a UTF-8 literal of this program's source as a GBK text.
GbkText operator""_gbk(const char* utf8, std::size_t length);

// A byte block that carries its length: page bodies, pictures, file contents.
class ByteArray {
 public:
  ByteArray() = default;
  explicit ByteArray(std::string bytes) : bytes_(std::move(bytes)) {}
  ByteArray(const void* data, std::size_t size)
      : bytes_(static_cast<const char*>(data), size) {}
  static ByteArray Zeros(std::size_t size) { return ByteArray(std::string(size, '\0')); }
  static ByteArray FromText(const GbkText& text) { return ByteArray(text.Bytes()); }

  int32_t Length() const { return static_cast<int32_t>(bytes_.size()); }
  bool IsEmpty() const { return bytes_.empty(); }
  const std::string& Bytes() const { return bytes_; }
  std::string& MutableBytes() { return bytes_; }
  const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }
  unsigned char At(std::size_t zero_based) const { return static_cast<unsigned char>(bytes_[zero_based]); }

  void Append(const void* data, std::size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  void Append(const ByteArray& other) { bytes_ += other.bytes_; }
  ByteArray Left(int32_t count) const;
  // The bytes up to the first zero byte, as a text.
  GbkText ToText() const { return GbkText(std::string_view(bytes_)); }
  bool StartsWith(std::string_view prefix) const { return std::string_view(bytes_).starts_with(prefix); }

  friend bool operator==(const ByteArray& a, const ByteArray& b) = default;

 private:
  std::string bytes_;
};

// A one-dimensional array of texts indexed from 1. An index outside 1..Count() is the run
// time's fatal error, never undefined behaviour.
class TextArray {
 public:
  TextArray() = default;
  TextArray(std::initializer_list<GbkText> items) : items_(items) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  const GbkText& At(int32_t index) const;
  GbkText& At(int32_t index);
  void Append(GbkText text) { items_.push_back(std::move(text)); }
  void Clear() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  friend bool operator==(const TextArray& a, const TextArray& b) = default;

 private:
  std::vector<GbkText> items_;
};
