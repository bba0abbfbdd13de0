/*
 * Implements the kit's skinned controls as Qt widgets that are also Controls: each paints itself
 * with QPainter from the kit palette, answers Read and Write for its own property and passes any
 * other to Control, and raises its events through RaiseEvent or RaiseKitMouseEvent. SkinSurface
 * follows its window's size through an event filter on that window. KitPicture holds the bytes and
 * shows them either as a QMovie reading its own buffer or as a still decoded near the size it
 * shows, decoding again when a resize calls for it; a write through TakePictureIfShown rolls back
 * to the old picture when the new one shows nothing.
 */
#include "runtime/kit_controls.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "runtime/events.h"
#include "runtime/fonts.h"
#include "runtime/kit_palette.h"
#include "runtime/picture_decode_ahead.h"
#include "runtime/pictures.h"

namespace runtime_detail {

namespace palette = kit_palette;

SkinSurface::SkinSurface(ControlAddress address, const ControlDescription& description, QWidget* window)
    : QWidget(window), Control(address, description) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The background picture wins when both are given; the skin is decoded once here and again on
  // each write, not on each paint.
  skin_ = PictureFromResource(description.background_picture != nullptr ? description.background_picture
                                                                          : description.picture);
  image_ = DecodeKitPicture(skin_);
  // The surface is the whole window, whatever place the description gives it.
  setGeometry(window->rect());
  // The filter watches the window, not the surface, so the surface can follow each resize of the
  // window.
  window->installEventFilter(this);
}

std::optional<PropertyValue> SkinSurface::Read(Property property) {
  if (property == Property::kBackgroundPicture) return skin_;
  return Control::Read(property);
}

bool SkinSurface::Write(Property property, const PropertyValue& value) {
  if (property != Property::kBackgroundPicture) return Control::Write(property, value);
  const ByteArray* bytes = AsBytes(value);
  // A value that is not bytes is refused and the old skin stays.
  if (bytes == nullptr) return false;
  skin_ = *bytes;
  image_ = DecodeKitPicture(skin_);
  update();
  return true;
}

bool SkinSurface::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets the window handle its own resize as usual.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}

void SkinSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!image_.isNull()) {
    // A decoded skin is drawn at its own size from the top-left corner, not scaled to the surface.
    painter.drawImage(QPoint(0, 0), image_);
    return;
  }
  // Without a skin picture: a white surface with the kit's cyan bar along the top.
  painter.fillRect(rect(), Qt::white);
  painter.fillRect(QRect(0, 0, width(), 4), palette::kAccent);
  painter.setPen(palette::kEdgeLight);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

void PaintRoundedPanel(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& edge, double radius) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fill);
  // The half-pixel inset puts the one-pixel pen on pixel centres, so the edge lies inside the area
  // and stays sharp.
  painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace

KitButton::KitButton(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QAbstractButton(parent), Control(address, description) {
  // With no focus, a click on the button leaves the focus where it was, for example in an editor.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] { RaiseEvent(Address(), EventKind::kClicked); });
}

void KitButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor fill = palette::kSurface;
  QColor edge = palette::kEdge;
  QColor text = ColourFromWindows(text_colour_);
  // Disabled wins over pressed, and pressed over hover, so a held button shows pressed even while
  // the mouse is over it.
  if (!isEnabled()) {
    fill = palette::kDisabledSurface;
    edge = palette::kDisabledEdge;
    text = palette::kDisabledText;
  } else if (isDown()) {
    fill = palette::kSurfacePressed;
    edge = palette::kAccentDeep;
  } else if (underMouse()) {
    fill = palette::kSurfaceHover;
    edge = palette::kAccent;
  }
  PaintRoundedPanel(painter, rect(), fill, edge, 5);
  painter.setFont(ShownFont());
  painter.setPen(text);
  painter.drawText(rect(), Qt::AlignCenter, ToQString(caption_));
}

KitCheckBox::KitCheckBox(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QAbstractButton(parent), Control(address, description) {
  setFocusPolicy(Qt::NoFocus);
  setCheckable(true);
  setChecked(description.checked);
  // QAbstractButton flips the state before it signals the click.
  connect(this, &QAbstractButton::clicked, this, [this] { RaiseEvent(Address(), EventKind::kClicked); });
}

std::optional<PropertyValue> KitCheckBox::Read(Property property) {
  // The checked state reads as 1 or 0.
  if (property == Property::kChecked) return int32_t{isChecked()};
  return Control::Read(property);
}

bool KitCheckBox::Write(Property property, const PropertyValue& value) {
  if (property != Property::kChecked) return Control::Write(property, value);
  std::optional<int32_t> checked = AsInt(value);
  if (!checked) return false;
  // Any nonzero value checks the box; setChecked does not emit clicked, so a write raises no
  // clicked event.
  setChecked(*checked != 0);
  return true;
}

void KitCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int side = 14;
  // The box is centred down the control: at a height of 20 its top is at 3.
  const QRectF box(1, (height() - side) / 2.0, side, side);
  const bool enabled = isEnabled();
  if (isChecked()) {
    PaintRoundedPanel(painter, box, enabled ? palette::kAccent : palette::kDisabledEdge,
                      enabled ? palette::kAccentDeep : palette::kDisabledEdge, 3);
    QPainterPath tick;
    // For a box at (1, 3, 14, 14) the tick runs from (4.5, 10) down to (7, 13) and up to (12, 7).
    tick.moveTo(box.left() + 3.5, box.center().y());
    tick.lineTo(box.left() + 6, box.bottom() - 4);
    tick.lineTo(box.right() - 3, box.top() + 4);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  } else {
    PaintRoundedPanel(painter, box, Qt::white, enabled ? palette::kEdge : palette::kDisabledEdge, 3);
  }
  painter.setFont(ShownFont());
  painter.setPen(enabled ? ColourFromWindows(text_colour_) : palette::kDisabledText);
  // The caption starts 20 pixels in: the 14-pixel box and a 6-pixel gap.
  painter.drawText(rect().adjusted(side + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ToQString(caption_));
}

KitLabel::KitLabel(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QWidget(parent),
      Control(address, description),
      background_colour_(description.background_colour),
      align_(description.align == TextAlign::kDefault ? TextAlign::kMiddleLeft : description.align),
      elide_middle_(description.elide_middle) {
  setMouseTracking(true);
  // Called here too, so an eliding label has its tool tip from the start.
  StyleChanged();
}

void KitLabel::StyleChanged() {
  if (elide_middle_) setToolTip(ToQString(caption_));
  update();
}

void KitLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Only a non-negative colour fills the ground; a negative one leaves it transparent.
  if (background_colour_ >= 0) painter.fillRect(rect(), ColourFromWindows(static_cast<uint32_t>(background_colour_)));
  // A disabled label draws in a fixed colour whatever its own text colour.
  const uint32_t colour = isEnabled() ? text_colour_ : 0xAEA8A0;
  if (!elide_middle_) {
    DrawCaption(painter, rect(), caption_, ShownFont(), colour, align_);
    return;
  }
  // The middle goes: a path keeps its start and its last folders, which tell it from others.
  const QFont font = ShownFont();
  const QString shown = QFontMetrics(font).elidedText(ToQString(caption_), Qt::ElideMiddle, width());
  // In eliding mode only centre and top-left are honoured: any other alignment draws left and
  // vertically centred.
  const Qt::Alignment across = align_ == TextAlign::kCentre ? Qt::AlignHCenter : Qt::AlignLeft;
  const Qt::Alignment down = align_ == TextAlign::kTopLeft ? Qt::AlignTop : Qt::AlignVCenter;
  painter.setFont(font);
  painter.setPen(ColourFromWindows(colour));
  painter.drawText(rect(), static_cast<int>(across | down) | Qt::TextSingleLine, shown);
}

QRect KitLabel::CaptionExtent() const {
  if (caption_.IsEmpty()) return QRect();
  // An elided caption is cut to the label's width, so its extent is the whole label.
  if (elide_middle_) return rect();
  return CaptionBounds(rect(), caption_, ShownFont(), align_);
}

// The intersection clips the extent to what the label shows; an empty extent stays empty.
QRect KitLabel::CaptionRect() const { return CaptionExtent() & rect(); }

void KitLabel::mousePressEvent(QMouseEvent* event) {
  // Presses of buttons other than left and right raise nothing.
  if (std::optional<EventKind> press = PressEventOf(*event)) RaiseKitMouseEvent(Address(), *press);
}

void KitLabel::mouseMoveEvent(QMouseEvent*) { RaiseKitMouseEvent(Address(), EventKind::kMouseMoved); }

KitPicture::KitPicture(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QWidget(parent), Control(address, description) {
  setMouseTracking(true);
  // The described size before the first picture, which is decoded for it.
  resize(description.width, description.height);
  SetPicture(PictureFromResource(description.picture));
}

std::optional<PropertyValue> KitPicture::Read(Property property) {
  if (property == Property::kPicture) return picture_;
  return Control::Read(property);
}

bool KitPicture::Write(Property property, const PropertyValue& value) {
  if (property != Property::kPicture) return Control::Write(property, value);
  const ByteArray* bytes = AsBytes(value);
  if (bytes == nullptr) return false;
  SetPicture(*bytes);
  return true;
}

void KitPicture::SetPicture(ByteArray bytes) {
  ShowPicture(std::move(bytes));
  // A failed download clears the box with no bytes; bytes that show nothing are a fault of
  // their own, which only the log can tell of.
  if (!picture_.IsEmpty() && !ShowsPicture()) WarnPictureNotShown(picture_, NotShown::kBoxStaysBlank);
}

bool KitPicture::TakePictureIfShown(ByteArray bytes) {
  // What the box shows stays whole, a movie playing on, until the new bytes have shown; the
  // buffer is declared first so that its movie goes before it.
  std::unique_ptr<QBuffer> kept_movie_bytes = std::move(movie_bytes_);
  std::unique_ptr<QMovie> kept_movie = std::move(movie_);
  ByteArray kept_picture = std::move(picture_);
  QImage kept_still = std::move(still_);
  const QSize kept_still_size = still_size_;
  // ShowPicture resets every member, so the old picture now lives only in the kept values.
  ShowPicture(std::move(bytes));
  if (ShowsPicture()) return true;
  // The warning reads picture_ before the restore, so it names the bytes that failed.
  WarnPictureNotShown(picture_, NotShown::kBoxKeepsItsPicture);
  movie_ = std::move(kept_movie);
  movie_bytes_ = std::move(kept_movie_bytes);
  picture_ = std::move(kept_picture);
  still_ = std::move(kept_still);
  still_size_ = kept_still_size;
  update();
  return false;
}

void KitPicture::ShowPicture(ByteArray bytes) {
  // The movie goes before the buffer it reads from.
  movie_.reset();
  movie_bytes_.reset();
  picture_ = std::move(bytes);
  still_ = QImage();
  still_size_ = QSize();
  // A GIF accepted here plays through QMovie; any other bytes are decoded as a still.
  if (IsAcceptedGif(picture_)) {
    movie_bytes_ = std::make_unique<QBuffer>();
    movie_bytes_->setData(picture_.Bytes().data(), static_cast<qsizetype>(picture_.Bytes().size()));
    movie_bytes_->open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(movie_bytes_.get(), QByteArray("gif"));
    movie_->setParent(this);
    // Frames are decoded again on each loop: cached, a small file of many frames on a large
    // screen would keep a full-screen image per frame.
    movie_->setCacheMode(QMovie::CacheNone);
    connect(movie_.get(), &QMovie::frameChanged, this, [this] { update(); });
    // An invalid or one-frame GIF is not started: it jumps to its first frame, and an invalid one
    // gives a null image, so ShowsPicture is false.
    if (movie_->isValid() && movie_->frameCount() != 1) {
      movie_->start();
    } else {
      movie_->jumpToFrame(0);
    }
  } else {
    DecodeStill(true);
  }
  update();
}

QSize KitPicture::StillFit() const {
  const QSize inside = rect().adjusted(2, 2, -2, -2).size();
  // The size is in device pixels so a high-density screen gets a sharp picture: a 100x60 box has a
  // 96x56 inside, 192x112 at a ratio of 2.
  return inside.isEmpty() ? QSize() : (QSizeF(inside) * devicePixelRatioF()).toSize();
}

void KitPicture::DecodeStill(bool ahead_allowed) {
  const QSize fit = StillFit();
  std::optional<FittedPicture> decoded;
  // A picture decoded beforehand for these bytes and this fit is taken when there is one; a resize
  // passes false and always decodes afresh.
  if (ahead_allowed) decoded = TakeDecodedAhead(picture_, fit);
  if (!decoded) decoded = DecodeKitPictureToFit(picture_, fit);
  still_ = std::move(decoded->image);
  // A failed decode leaves the own size empty, so ShowsPicture gives false.
  still_size_ = still_.isNull() ? QSize() : decoded->full_size;
}

void KitPicture::resizeEvent(QResizeEvent*) {
  // Only a picture decoded smaller than its own size gains from decoding again.
  if (movie_ || still_.isNull() || still_.size() == still_size_) return;
  const QSize fit = StillFit();
  const bool fits = fit.isEmpty() || (still_size_.width() <= fit.width() && still_size_.height() <= fit.height());
  // A 4000x3000 still in a 400x400 fit is wanted at 400x300; if it is already decoded at that size
  // nothing is decoded.
  const QSize wanted = fits ? still_size_ : still_size_.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  if (still_.size() != wanted) DecodeStill(false);
}

QImage KitPicture::CurrentFrame() const { return movie_ ? movie_->currentImage() : still_; }

// For a still this is its own size, not the decoded one, so PictureArea does not change when the
// still is decoded again.
QSize KitPicture::CurrentSize() const { return movie_ ? movie_->currentImage().size() : still_size_; }

QRect KitPicture::Inside() const { return rect().adjusted(2, 2, -2, -2); }

QRect KitPicture::PictureArea() const {
  const QRect area = Inside();
  const QSize size = CurrentSize();
  if (size.isEmpty() || area.isEmpty()) return area;
  // A 5000x10 picture scales to less than a pixel's height in a 280-wide box: it still shows
  // as a line, not as nothing.
  const QSize shown = size.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  // A 400x300 picture in a 276x196 inside scales to 261x196 and stands at x = 2 + (276 - 261) / 2
  // = 9.
  return QRect(area.x() + (area.width() - shown.width()) / 2, area.y() + (area.height() - shown.height()) / 2,
               shown.width(), shown.height());
}

bool KitPicture::ShowsPicture() const { return !CurrentSize().isEmpty(); }

QImage KitPicture::ShownPart(const QRect& part) const {
  if (part.isEmpty()) return QImage();
  // The image is filled white first, so a part beside the picture shows the box's white ground.
  QImage image(part.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  const QImage frame = CurrentFrame();
  if (!frame.isNull()) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating by the part's top-left moves the box's terms into the image's, so the picture
    // lands where it is painted.
    painter.drawImage(PictureArea().translated(-part.topLeft()), frame);
  }
  return image;
}

void KitPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The kit's picture-box skin: a light frame on white.
  PaintRoundedPanel(painter, rect(), Qt::white, palette::kEdgeLight, 3);
  const QImage frame = CurrentFrame();
  if (frame.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The frame is scaled into PictureArea; a still is already decoded near that size, so little
  // scaling is left.
  painter.drawImage(PictureArea(), frame);
}

void KitPicture::mousePressEvent(QMouseEvent* event) {
  if (std::optional<EventKind> press = PressEventOf(*event)) RaiseKitMouseEvent(Address(), *press);
}

void KitPicture::mouseMoveEvent(QMouseEvent*) { RaiseKitMouseEvent(Address(), EventKind::kMouseMoved); }

KitProgressBar::KitProgressBar(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QWidget(parent), Control(address, description) {}

std::optional<PropertyValue> KitProgressBar::Read(Property property) {
  if (property == Property::kProgressPosition) return position_;
  return Control::Read(property);
}

bool KitProgressBar::Write(Property property, const PropertyValue& value) {
  if (property != Property::kProgressPosition) return Control::Write(property, value);
  std::optional<int32_t> position = AsInt(value);
  if (!position) return false;
  // Out-of-range positions are clamped: 150 gives 100 and -5 gives 0.
  position_ = std::clamp(*position, 0, 100);
  update();
  return true;
}

void KitProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A radius of half the height makes both ends of the track and the fill fully round.
  const double radius = height() / 2.0;
  PaintRoundedPanel(painter, rect(), palette::kTrack, palette::kTrack, radius);
  // At zero only the track is drawn.
  if (position_ == 0) return;
  // The fill grows from the left: a 200-wide bar at position 37 fills 74 pixels.
  const QRectF filled(0, 0, width() * position_ / 100.0, height());
  QLinearGradient gradient(filled.topLeft(), filled.topRight());
  gradient.setColorAt(0, palette::kAccent);
  gradient.setColorAt(1, palette::kAccentDeep);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(filled, radius, radius);
}

KitGroupBox::KitGroupBox(ControlAddress address, const ControlDescription& description, QWidget* parent)
    : QWidget(parent), Control(address, description) {}

}  // namespace runtime_detail
