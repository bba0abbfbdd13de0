// EditboxEx: a field drawn by the kit (or its background picture) with a text editor on it.
// A typed character raises character-typed before the editor takes it, and a false result
// drops it; getting the focus raises got-focus; a change of the content by the user raises
// text-changed once it has happened. Without a field picture the field is white, or dark grey
// while the text colour is too light to show on white.
#pragma once

#include <QImage>
#include <QWidget>

#include "runtime/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace runtime_detail {

class KitEditBox : public QWidget, public Control {
  Q_OBJECT
 public:
  KitEditBox(ControlAddress address, const ControlDescription& description, QWidget* parent);

  QWidget* Widget() override { return this; }
  std::optional<PropertyValue> Read(Property property) override;
  bool Write(Property property, const PropertyValue& value) override;
  std::optional<QString> TypedText() const override { return Content(); }

  // The editor inside the field, which has the focus and takes the keys.
  QWidget* Editor() const;
  // Puts a character into the editor as if it had been typed and taken.
  void TakeCharacter(char32_t character);

 protected:
  void StyleChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Whether the character may go into the editor now (false: dropped, or handed to the
  // worker that loaded the window, which puts it in later).
  bool MayTake(char32_t character);
  QString Content() const;
  void SetContent(const QString& content);

  // Set while a property write replaces the content, which is no change by the user.
  bool writing_content_ = false;
  QLineEdit* line_ = nullptr;       // one line
  QPlainTextEdit* lines_ = nullptr;  // several lines
  ByteArray field_;
  QImage field_image_;
};

// The code a handler gets for a typed character: the byte of a one-byte GBK character, or
// lead byte * 256 + trail byte of a two-byte one; "?" for a character GBK does not hold.
int32_t CharacterCode(char32_t character);

}  // namespace runtime_detail
