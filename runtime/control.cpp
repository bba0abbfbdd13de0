#include "runtime/control.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "runtime/fonts.h"

namespace runtime_detail {

Control::Control(ControlAddress address, const ControlDescription& description)
    : left_(description.left),
      top_(description.top),
      width_(description.width),
      height_(description.height),
      visible_(description.visible),
      address_(address),
      kind_(description.kind) {
  if (description.caption != nullptr) caption_ = GbkText::FromUtf8(description.caption);
  text_colour_ = description.text_colour;
  font_ = DefaultFontFor(description.kind);
  if (description.font.face != nullptr) font_.face = GbkText::FromUtf8(description.font.face);
  if (description.font.size > 0) font_.size = description.font.size;
  pointer_ = description.pointer;
}

QFont Control::ShownFont() const { return QtFontFor(font_, kind_); }

namespace {

// Keys reach only a box the user sees and can type into: a control hidden or disabled with the
// keyboard focus inside it (an edit box on a tab page switched away, a jump box while its jump
// loads) gives the focus to its window, so that typing goes nowhere. Qt would hand it on to the
// next box of the window, and a window without a focus of its own hands it to its first box
// when it is activated again (after a message box, say): either would put the keys into a box
// the user never chose. Called before the control is hidden or disabled.
void GiveUpFocusWithin(QWidget* widget) {
  QWidget* window = widget->window();
  QWidget* focused = window->focusWidget();
  if (focused != nullptr && focused != window && (focused == widget || widget->isAncestorOf(focused))) {
    window->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace

std::optional<PropertyValue> Control::Read(Property property) {
  QWidget* widget = Widget();
  switch (property) {
    case Property::kLeft: return widget ? widget->x() : left_;
    case Property::kTop: return widget ? widget->y() : top_;
    case Property::kWidth: return widget ? widget->width() : width_;
    case Property::kHeight: return widget ? widget->height() : height_;
    case Property::kVisible: return int32_t{widget ? !widget->isHidden() : visible_};
    case Property::kDisabled: return int32_t{widget && widget->testAttribute(Qt::WA_ForceDisabled)};
    case Property::kCaption: return caption_;
    case Property::kTextColour: return static_cast<int32_t>(text_colour_);
    case Property::kFont: return font_;
    case Property::kMousePointer: return static_cast<int32_t>(pointer_);
    default: return std::nullopt;
  }
}

bool Control::Write(Property property, const PropertyValue& value) {
  QWidget* widget = Widget();
  if (property == Property::kCaption) {
    const GbkText* text = AsText(value);
    if (text == nullptr) return false;
    caption_ = *text;
    StyleChanged();
    return true;
  }
  if (property == Property::kFont) {
    const FontValue* font = AsFont(value);
    if (font == nullptr) return false;
    font_ = *font;
    StyleChanged();
    return true;
  }
  std::optional<int32_t> number = AsInt(value);
  if (!number) return false;
  switch (property) {
    case Property::kLeft:
    case Property::kTop:
    case Property::kWidth:
    case Property::kHeight: {
      int32_t* field = property == Property::kLeft   ? &left_
                       : property == Property::kTop  ? &top_
                       : property == Property::kWidth ? &width_
                                                       : &height_;
      if (widget != nullptr) {
        left_ = widget->x(), top_ = widget->y(), width_ = widget->width(), height_ = widget->height();
      }
      *field = *number;
      if (widget != nullptr) {
        widget->move(left_, top_);
        widget->resize(std::max(0, width_), std::max(0, height_));
      }
      return true;
    }
    case Property::kVisible:
      visible_ = *number != 0;
      if (widget != nullptr) {
        if (!visible_) GiveUpFocusWithin(widget);
        widget->setVisible(visible_);
      }
      return true;
    case Property::kDisabled:
      if (widget != nullptr) {
        if (*number != 0) GiveUpFocusWithin(widget);
        widget->setEnabled(*number == 0);
      }
      return true;
    case Property::kTextColour:
      text_colour_ = static_cast<uint32_t>(*number) & 0xFFFFFFu;
      StyleChanged();
      return true;
    case Property::kMousePointer:
      pointer_ = *number == static_cast<int32_t>(MousePointer::kHand) ? MousePointer::kHand : MousePointer::kDefault;
      if (widget != nullptr) {
        widget->setCursor(pointer_ == MousePointer::kHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
      }
      return true;
    default: return false;
  }
}

namespace {

int CaptionFlags(TextAlign align) {
  switch (align) {
    case TextAlign::kCentre: return Qt::TextWordWrap | Qt::AlignCenter;
    case TextAlign::kMiddleLeft: return Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;
    default: return Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
  }
}

}  // namespace

void DrawCaption(QPainter& painter, const QRect& area, const GbkText& caption, const QFont& font,
                 uint32_t colour, TextAlign align) {
  if (caption.IsEmpty()) return;
  painter.setFont(font);
  painter.setPen(ColourFromWindows(colour));
  painter.drawText(area, CaptionFlags(align), ToQString(caption));
}

QRect CaptionBounds(const QRect& area, const GbkText& caption, const QFont& font, TextAlign align) {
  if (caption.IsEmpty()) return QRect();
  return QFontMetrics(font).boundingRect(area, CaptionFlags(align), ToQString(caption));
}

QColor ColourFromWindows(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

QString ToQString(const GbkText& text) {
  // Windows line ends show as one break.
  return QString::fromStdString(text.ToUtf8()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

GbkText FromQString(const QString& text) { return GbkText::FromUtf8(text.toStdString()); }

std::optional<int32_t> AsInt(const PropertyValue& value) {
  if (const int32_t* number = std::get_if<int32_t>(&value)) return *number;
  if (const double* number = std::get_if<double>(&value)) {
    if (!(*number > -2147483649.0 && *number < 2147483648.0)) return std::nullopt;  // NaN too
    return static_cast<int32_t>(*number);
  }
  return std::nullopt;
}

const GbkText* AsText(const PropertyValue& value) { return std::get_if<GbkText>(&value); }
const ByteArray* AsBytes(const PropertyValue& value) { return std::get_if<ByteArray>(&value); }
const FontValue* AsFont(const PropertyValue& value) { return std::get_if<FontValue>(&value); }

}  // namespace runtime_detail
