#include "runtime/fonts.h"

#include <cmath>
#include <string_view>

namespace runtime_detail {

namespace {

struct FaceMapping {
  std::string_view windows_face;  // UTF-8
  const char* installed_family;
};

// 宋体 is a Ming face, 微软雅黑 a plain sans, 幼圆 a soft rounded face, 隶书 a brush face.
// No rounded face covers simplified Chinese here; WenKai's soft strokes are the nearest, and
// next to a plain sans and a brush Kai they keep the editor's three swatch rows distinct.
constexpr FaceMapping kFaces[] = {
    {"宋体", "AR PL UMing CN"},
    {"微软雅黑", "WenQuanYi Micro Hei"},
    {"幼圆", "LXGW WenKai"},
    {"隶书", "AR PL UKai CN"},
};

constexpr const char* kFallbackFamily = "AR PL UMing CN";

}  // namespace

QFont QtFontFor(const FontValue& font, ControlKind kind) {
  const std::string face = font.face.ToUtf8();
  const char* family = face.empty() ? kFallbackFamily : nullptr;
  for (const FaceMapping& mapping : kFaces) {
    if (face == mapping.windows_face) family = mapping.installed_family;
  }
  QFont result(family != nullptr ? QString::fromUtf8(family) : QString::fromStdString(face));
  result.setStyleHint(QFont::AnyStyle, QFont::PreferAntialias);
  const FontValue fallback = DefaultFontFor(kind);
  const int size = font.size > 0 ? font.size : fallback.size;
  const double pixels = IsKitKind(kind) ? size : size * 96.0 / 72.0;
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strike_out);
  return result;
}

bool IsKitKind(ControlKind kind) { return kind >= ControlKind::kWindowEx; }

FontValue DefaultFontFor(ControlKind kind) {
  FontValue font;
  font.face = GbkText::FromUtf8("宋体");
  font.size = IsKitKind(kind) ? 12 : 9;
  return font;
}

}  // namespace runtime_detail
