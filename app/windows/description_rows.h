// Shorthand for the rows of the window descriptions: a control's enumerator gives both its
// number and its name, so the two can never drift apart. A family's rows are made from its
// first member and size: the others' numbers follow the first's, and their names are the
// first's with its trailing 1 replaced by their own number.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "runtime/window_description.h"

#define CONTROL(id) .number = (id), .name = #id

namespace description_rows {

// Colours as the colour properties take them: 0x00BBGGRR in an int32_t.
inline constexpr int32_t kBlack = 0x000000;
inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr FontDescription kKitFont{"宋体", 12};

// One picture box of a list tab's grid: 150x180, skinned by the kit, empty at start.
constexpr ControlDescription GridPictureBox(ControlId page, int32_t left, int32_t top) {
  return {.kind = ControlKind::kPictureEx, .parent = page, .left = left, .top = top, .width = 150, .height = 180};
}

// A family's first name as a template argument, so that its members' names can be kept in
// static storage for the rows to point at.
template <std::size_t N>
struct FirstName {
  char text[N] = {};
  constexpr FirstName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// The names of the count members of the family whose first member is called first: first's
// name with its trailing "1" replaced by the member's number.
template <FirstName kFirst, int32_t kCount>
inline constexpr auto kMemberNames = [] {
  constexpr std::size_t kStem = sizeof(kFirst.text) - 2;  // without the "1" and the terminator
  static_assert(kFirst.text[kStem] == '1' && kCount >= 1 && kCount <= 99);
  std::array<std::array<char, kStem + 3>, kCount> names{};
  for (int32_t n = 1; n <= kCount; ++n) {
    std::array<char, kStem + 3>& name = names[n - 1];
    std::copy_n(kFirst.text, kStem, name.begin());
    if (n >= 10) {
      name[kStem] = static_cast<char>('0' + n / 10);
      name[kStem + 1] = static_cast<char>('0' + n % 10);
    } else {
      name[kStem] = static_cast<char>('0' + n);
    }
  }
  return names;
}();

// The rows of a family: member n's is row(n) with the member's number and name.
template <FirstName kFirst, int32_t kCount, typename Row>
constexpr std::array<ControlDescription, kCount> FamilyRows(ControlId first, Row row) {
  std::array<ControlDescription, kCount> rows{};
  for (int32_t n = 1; n <= kCount; ++n) {
    rows[n - 1] = row(n);
    rows[n - 1].number = first + n - 1;
    rows[n - 1].name = kMemberNames<kFirst, kCount>[n - 1].data();
  }
  return rows;
}

// The same event of every member of a family bound to one handler, in member order.
template <int32_t kCount>
constexpr std::array<EventBinding, kCount> FamilyBindings(ControlId first, EventKind event, EventHandler handler) {
  std::array<EventBinding, kCount> bindings{};
  for (int32_t n = 1; n <= kCount; ++n) bindings[n - 1] = {.control = first + n - 1, .event = event, .handler = handler};
  return bindings;
}

// Rows and bindings written out one by one, as parts for Join.
template <std::size_t N>
constexpr std::array<ControlDescription, N> Rows(ControlDescription (&&rows)[N]) {
  return std::to_array(std::move(rows));
}
template <std::size_t N>
constexpr std::array<EventBinding, N> Bindings(EventBinding (&&bindings)[N]) {
  return std::to_array(std::move(bindings));
}

// A window's rows or bindings made of parts, one after the other in the order given.
template <typename T, std::size_t... N>
constexpr std::array<T, (N + ...)> Join(const std::array<T, N>&... parts) {
  std::array<T, (N + ...)> all{};
  auto at = all.begin();
  ((at = std::copy(parts.begin(), parts.end(), at)), ...);
  return all;
}

}  // namespace description_rows

// The rows of the count members from first, each row(n) with its number and name filled in.
#define FAMILY_ROWS(first, count, row) description_rows::FamilyRows<#first, (count)>((first), (row))
