#include "runtime/plain_controls.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "runtime/events.h"
#include "runtime/fonts.h"
#include "runtime/pictures.h"

namespace runtime_detail {

namespace {

// How long a balloon stays before it closes by itself.
constexpr int kBalloonDisplayMilliseconds = 3000;

}  // namespace

PlainLabel::PlainLabel(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QWidget(parent),
      Control(address, description),
      background_colour_(description.kind == ControlKind::kTransLabel ? -1 : description.background_colour),
      align_(description.align) {
  setMouseTracking(true);
  SetPicture(PictureFromResource(description.kind == ControlKind::kPicBox ? description.picture
                                                                            : description.background_picture));
}

Property PlainLabel::PictureProperty() const {
  return Kind() == ControlKind::kPicBox ? Property::kPicture : Property::kBackgroundPicture;
}

void PlainLabel::SetPicture(ByteArray bytes) {
  picture_ = std::move(bytes);
  image_ = DecodePlainPicture(picture_);
  if (!picture_.IsEmpty() && image_.isNull()) WarnPictureNotShown(picture_, NotShown::kPlainShowsNone);
  update();
}

std::optional<PropertyValue> PlainLabel::Read(Property property) {
  if (property == PictureProperty()) return picture_;
  return Control::Read(property);
}

bool PlainLabel::Write(Property property, const PropertyValue& value) {
  if (property != PictureProperty()) return Control::Write(property, value);
  const ByteArray* bytes = AsBytes(value);
  if (bytes == nullptr) return false;
  SetPicture(*bytes);
  return true;
}

void PlainLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (background_colour_ >= 0) painter.fillRect(rect(), ColourFromWindows(static_cast<uint32_t>(background_colour_)));
  if (!image_.isNull()) painter.drawImage(QPoint(0, 0), image_);
  const TextAlign align = align_ == TextAlign::kDefault ? TextAlign::kTopLeft : align_;
  DrawCaption(painter, rect(), caption_, ShownFont(), text_colour_, align);
}

void PlainLabel::mousePressEvent(QMouseEvent* event) {
  if (std::optional<EventKind> press = PressEventOf(*event)) RaisePlainMouseEvent(Address(), *press, *event);
}

void PlainLabel::mouseMoveEvent(QMouseEvent* event) { RaisePlainMouseEvent(Address(), EventKind::kMouseMoved, *event); }

TimerControl::TimerControl(ControlAddress address, const ControlDescription& description, QObject* parent)
    : QObject(parent), Control(address, description) {
  // Named and owned by the control, so that a look at the window can tell whether it runs.
  timer_.setParent(this);
  timer_.setObjectName(QStringLiteral("timer_control_clock"));
  connect(&timer_, &QTimer::timeout, this, [this] { RaiseEvent(Address(), EventKind::kPeriodic); });
  SetPeriod(description.timer_period);
}

void TimerControl::SetPeriod(int32_t milliseconds) {
  period_ = std::max(0, milliseconds);
  if (period_ == 0) {
    timer_.stop();
  } else {
    timer_.start(period_);
  }
}

std::optional<PropertyValue> TimerControl::Read(Property property) {
  if (property == Property::kTimerPeriod) return period_;
  return Control::Read(property);
}

bool TimerControl::Write(Property property, const PropertyValue& value) {
  if (property != Property::kTimerPeriod) return Control::Write(property, value);
  std::optional<int32_t> period = AsInt(value);
  if (!period) return false;
  SetPeriod(*period);
  return true;
}

CommonDialogControl::CommonDialogControl(ControlAddress address, const ControlDescription& description,
                                         QObject* parent)
    : QObject(parent), Control(address, description) {
  if (description.dialog_title != nullptr) title_ = GbkText::FromUtf8(description.dialog_title);
  if (description.dialog_filter != nullptr) filter_ = GbkText::FromUtf8(description.dialog_filter);
}

std::optional<PropertyValue> CommonDialogControl::Read(Property property) {
  if (property == Property::kDialogKind) return static_cast<int32_t>(kind_);
  if (property == Property::kFileName) return file_name_;
  return Control::Read(property);
}

bool CommonDialogControl::Write(Property property, const PropertyValue& value) {
  if (property == Property::kDialogKind) {
    std::optional<int32_t> kind = AsInt(value);
    if (!kind) return false;
    kind_ = *kind == static_cast<int32_t>(DialogKind::kSaveFile) ? DialogKind::kSaveFile : DialogKind::kOpenFile;
    return true;
  }
  if (property == Property::kFileName) {
    const GbkText* name = AsText(value);
    if (name == nullptr) return false;
    file_name_ = *name;
    return true;
  }
  return Control::Write(property, value);
}

namespace {

// The balloon itself: a rounded box with a stem pointing at the point it was shown for. The
// window takes the balloon's shape: a translucent window shows black wherever it is clear on
// a screen that no compositor blends, the corners and beside the stem, and a shaped one shows
// what lies beneath with and without a compositor.
class BalloonWidget : public QWidget {
 public:
  explicit BalloonWidget(QWidget* window) : QWidget(window, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
  }

  void Place(const QString& text, QPoint point) {
    text_ = text;
    setAccessibleName(text);  // what a screen reader (or a test) reads of the balloon
    const QFontMetrics metrics(font());
    // A pixel to spare keeps the last character from wrapping away when drawn.
    text_size_ = metrics.boundingRect(QRect(0, 0, kMaxTextWidth, 1000), Qt::TextWordWrap, text_).size() + QSize(2, 0);
    const QSize body(text_size_.width() + 2 * kPadding, text_size_.height() + 2 * kPadding);
    resize(body.width(), body.height() + kStem);
    // Above the point when there is room, below it otherwise.
    const QScreen* screen = QGuiApplication::screenAt(point);
    const int screen_top = screen != nullptr ? screen->geometry().top() : 0;
    stem_up_ = point.y() - height() < screen_top;
    move(point.x() - kStemOffset, stem_up_ ? point.y() : point.y() - height());
    setMask(ShapeMask());
    update();
  }

 protected:
  void mousePressEvent(QMouseEvent*) override { hide(); }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The mask keeps the edge's pixels that are more in than out; they blend with white.
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(Outline());
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(Body().adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::TextWordWrap, text_);
  }

 private:
  static constexpr int kPadding = 8;
  static constexpr int kStem = 10;
  static constexpr int kStemOffset = 14;
  static constexpr int kMaxTextWidth = 300;
  static constexpr QColor kBorder{51, 204, 255};

  QRectF Body() const { return QRectF(0.5, stem_up_ ? kStem + 0.5 : 0.5, width() - 1.0, height() - kStem - 1.0); }

  // The rounded body and the stem, on pixel centres so that the border's line is sharp.
  QPainterPath Outline() const {
    const QRectF body = Body();
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    QPainterPath stem;
    const double tip_y = stem_up_ ? 0.5 : height() - 0.5;
    const double base_y = stem_up_ ? body.top() + 1 : body.bottom() - 1;
    stem.moveTo(kStemOffset, tip_y);
    stem.lineTo(kStemOffset + 6, base_y);
    stem.lineTo(kStemOffset + 16, base_y);
    stem.closeSubpath();
    return path.united(stem);
  }

  // Every pixel that the outline and its border touch.
  QBitmap ShapeMask() const {
    QImage shape(size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(Outline());
    painter.end();
    return QBitmap::fromImage(shape.createAlphaMask(Qt::MonoOnly | Qt::ThresholdAlphaDither));
  }

  QString text_;
  QSize text_size_;
  bool stem_up_ = false;
};

}  // namespace

BalloonControl::BalloonControl(ControlAddress address, const ControlDescription& description, QWidget* window)
    : QObject(window), Control(address, description), balloon_(new BalloonWidget(window)) {
  balloon_->setFont(QtFontFor(DefaultFontFor(ControlKind::kLabel), ControlKind::kLabel));
  close_timer_.setParent(this);
  close_timer_.setObjectName(QStringLiteral("balloon_close_timer"));
  close_timer_.setSingleShot(true);
  connect(&close_timer_, &QTimer::timeout, this, [this] {
    if (balloon_) balloon_->hide();
  });
}

BalloonControl::~BalloonControl() = default;

void BalloonControl::Show(const GbkText& text, int32_t screen_x, int32_t screen_y) {
  if (!balloon_) return;
  static_cast<BalloonWidget*>(balloon_.data())->Place(ToQString(text), QPoint(screen_x, screen_y));
  balloon_->show();
  balloon_->raise();
  close_timer_.start(kBalloonDisplayMilliseconds);
}

}  // namespace runtime_detail
