#include "runtime/services/path_names.h"

#include "base/code_page.h"

std::optional<std::string> PathToOs(const GbkText& path) {
  if (path.IsEmpty()) return std::nullopt;
  std::string utf8 = ConvertCodePage(path.View(), CodePage::kGbk, CodePage::kUtf8);
  // The conversion replaces what it cannot read; converting back shows whether it had to.
  if (ConvertCodePage(utf8, CodePage::kUtf8, CodePage::kGbk) != path.Bytes()) return std::nullopt;
  return utf8;
}

GbkText PathFromOs(std::string_view os_path) {
  return GbkText(ConvertCodePage(os_path, CodePage::kUtf8, CodePage::kGbk));
}
