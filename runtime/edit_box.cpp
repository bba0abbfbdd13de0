/*
 * Builds an edit field that wraps either a multi-line QPlainTextEdit or a single-line QLineEdit.
 * It paints its own rounded frame, or a background picture, behind the transparent editor. Every
 * typed or input-method character first raises kCharacterTyped, and it reaches the editor only
 * when that event is accepted or has no handler. User edits raise kTextChanged, while writes made
 * by the program are silenced through writing_content_. Multi-line content is read with CR LF line
 * ends.
 */
#include "runtime/edit_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "runtime/events.h"
#include "runtime/fonts.h"
#include "runtime/kit_palette.h"
#include "runtime/pictures.h"
#include "runtime/window_registry.h"

namespace runtime_detail {

namespace palette = kit_palette;

namespace {

// Light text (white, yellow, cyan) would vanish on the white field; it gets a dark one, so
// the user sees what is typed in any colour while the colour itself stays as set.
const QColor kDarkField(0x40, 0x40, 0x40);
// Uses a weighted brightness 0.299R + 0.587G + 0.114B, and a value below 160 counts as dark enough
// for white. Yellow (255,255,0) gives about 226, so it gets the dark field, while black gives 0
// and gets white.
bool ShowsOnWhite(uint32_t bgr) {
  const QColor colour = ColourFromWindows(bgr);
  return 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue() < 160;
}

}  // namespace

// ASCII is returned unchanged. Otherwise the character is converted to GBK: one byte returns that
// byte, and two bytes return lead*256+trail, so bytes 0xC4 0xE3 give 50403. Any other length,
// including none, gives '?'.
int32_t CharacterCode(char32_t character) {
  if (character < 0x80) return static_cast<int32_t>(character);
  const GbkText gbk = FromQString(QString::fromUcs4(&character, 1));
  if (gbk.Length() == 1) return gbk.ByteAt(0);
  if (gbk.Length() == 2) return gbk.ByteAt(0) * 256 + gbk.ByteAt(1);
  return '?';
}

KitEditBox::KitEditBox(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QWidget(parent), Control(address, description) {
  QWidget* editor = nullptr;
  // Exactly one of lines_ and line_ is created here, and Editor(), Content() and the other methods
  // choose their path by which one is non-null.
  if (description.multiline) {
    lines_ = new QPlainTextEdit(this);
    lines_->setFrameShape(QFrame::NoFrame);
    lines_->viewport()->setAutoFillBackground(false);
    lines_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    editor = lines_;
  } else {
    line_ = new QLineEdit(this);
    line_->setFrame(false);
    line_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    editor = line_;
  }
  // The filter lets eventFilter see keys, input-method commits and focus changes before the editor
  // handles them.
  editor->installEventFilter(this);
  // A press anywhere on the field, beside the editor too, gives the editor the focus. Set
  // before the proxy, to which a later policy would pass on.
  setFocusPolicy(editor->focusPolicy());
  setFocusProxy(editor);
  auto user_changed = [this] {
    if (!writing_content_) RaiseEvent(Address(), EventKind::kTextChanged);
  };
  if (line_ != nullptr) {
    connect(line_, &QLineEdit::textEdited, this, user_changed);
  } else {
    connect(lines_, &QPlainTextEdit::textChanged, this, user_changed);
  }
  field_ = PictureFromResource(description.background_picture);
  field_image_ = DecodeKitPicture(field_);
  // The initial text goes through SetContent, so it raises no kTextChanged.
  if (description.caption != nullptr) SetContent(ToQString(caption_));
  StyleChanged();
}

QWidget* KitEditBox::Editor() const { return lines_ != nullptr ? static_cast<QWidget*>(lines_) : line_; }

QString KitEditBox::Content() const {
  if (line_ != nullptr) return line_->text();
  // Lines end in CR LF, as in a Windows edit box.
  return lines_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

void KitEditBox::SetContent(const QString& content) {
  writing_content_ = true;
  if (line_ != nullptr) {
    line_->setText(content);
  } else {
    lines_->setPlainText(content);
  }
  writing_content_ = false;
}

std::optional<PropertyValue> KitEditBox::Read(Property property) {
  switch (property) {
    case Property::kText:
    case Property::kCaption: return FromQString(Content());
    case Property::kBackgroundPicture: return field_;
    default: return Control::Read(property);
  }
}

bool KitEditBox::Write(Property property, const PropertyValue& value) {
  switch (property) {
    case Property::kText:
    case Property::kCaption: {
      const GbkText* text = AsText(value);
      if (text == nullptr) return false;
      SetContent(ToQString(*text));
      return true;
    }
    case Property::kBackgroundPicture: {
      const ByteArray* bytes = AsBytes(value);
      if (bytes == nullptr) return false;
      field_ = *bytes;
      field_image_ = DecodeKitPicture(field_);
      // Calling resizeEvent here recomputes the editor's right margin, which depends on whether a
      // picture is present; the method ignores its argument.
      resizeEvent(nullptr);
      update();
      return true;
    }
    default: return Control::Write(property, value);
  }
}

void KitEditBox::StyleChanged() {
  QWidget* editor = Editor();
  editor->setFont(ShownFont());
  QPalette colours = editor->palette();
  colours.setColor(QPalette::Text, ColourFromWindows(text_colour_));
  colours.setColor(QPalette::Disabled, QPalette::Text, palette::kDisabledText);
  editor->setPalette(colours);
  update();
}

void KitEditBox::resizeEvent(QResizeEvent*) {
  // A field picture carries its own glyph at the right end (a magnifier); text stays clear of it.
  const int right = field_image_.isNull() ? 6 : std::max(6, height() - 4);
  if (line_ != nullptr) {
    // The line is capped at height-4 and centred vertically: a height of 28 with a size hint of 20
    // puts it at y=4.
    const int line_height = std::min(height() - 4, line_->sizeHint().height());
    line_->setGeometry(8, (height() - line_height) / 2, std::max(0, width() - 8 - right), line_height);
  } else {
    lines_->setGeometry(4, 4, std::max(0, width() - 4 - right), std::max(0, height() - 8));
  }
}

void KitEditBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!field_image_.isNull()) {
    painter.drawImage(QPoint(0, 0), field_image_);
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  // Focus changes call update() from eventFilter, so the accent edge follows the focus.
  const bool focused = Editor()->hasFocus();
  painter.setPen(QPen(!isEnabled() ? palette::kDisabledEdge : focused ? palette::kAccent : palette::kEdge, 1));
  painter.setBrush(!isEnabled() ? palette::kDisabledSurface : ShowsOnWhite(text_colour_) ? QColor(Qt::white) : kDarkField);
  // The half-pixel inset keeps the 1-pixel pen on whole pixels.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

bool KitEditBox::MayTake(char32_t character) {
  EventArgs args;
  args.character = CharacterCode(character);
  const ControlAddress address = Address();
  // The callback finds the box again by address, so it inserts nothing if the control has gone by
  // the time it runs.
  EventOutcome outcome = RaiseEvent(address, EventKind::kCharacterTyped, args, [address, character] {
    if (auto* box = dynamic_cast<KitEditBox*>(ControlAt(address))) box->TakeCharacter(character);
  });
  // Any other outcome refuses the character for now.
  return outcome == EventOutcome::kAccepted || outcome == EventOutcome::kNoHandler;
}

void KitEditBox::TakeCharacter(char32_t character) {
  // A carriage return inserts a newline only in a multi-line box. Other control characters below
  // 0x20, and DEL, are dropped.
  if (character == '\r') {
    if (lines_ != nullptr) lines_->insertPlainText(QStringLiteral("\n"));
  } else if (character == '\b') {
    if (line_ != nullptr) {
      line_->backspace();
    } else {
      lines_->textCursor().deletePreviousChar();
    }
  } else if (character >= 0x20 && character != 0x7F) {
    const QString text = QString::fromUcs4(&character, 1);
    if (line_ != nullptr) {
      line_->insert(text);
    } else {
      lines_->insertPlainText(text);
    }
  }
}

bool KitEditBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Editor()) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      update();
      RaiseEvent(Address(), EventKind::kGotFocus);
      return false;
    case QEvent::FocusOut:
      update();
      return false;
    case QEvent::KeyPress: {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      if (text.isEmpty()) return false;
      QList<char32_t> taken;
      bool all_taken = true;
      for (char32_t character : text.toUcs4()) {
        if (MayTake(character)) {
          taken.push_back(character);
        } else {
          all_taken = false;
        }
      }
      if (all_taken) return false;  // the editor handles the key as usual
      // Once any character is refused, the key is withheld from the editor and only the accepted
      // characters are inserted by hand.
      for (char32_t character : taken) TakeCharacter(character);
      return true;
    }
    case QEvent::InputMethod: {
      auto* input = static_cast<QInputMethodEvent*>(event);
      QString kept;
      for (char32_t character : input->commitString().toUcs4()) {
        if (MayTake(character)) kept += QString::fromUcs4(&character, 1);
      }
      // Refused characters are removed from the commit string, and the replacement range is passed
      // on unchanged.
      input->setCommitString(kept, input->replacementStart(), input->replacementLength());
      return false;
    }
    default: return false;
  }
}

}  // namespace runtime_detail
