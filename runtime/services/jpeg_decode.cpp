#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <new>

#include "runtime/services/picture_decode.h"

namespace {

// A progressive JPEG may announce any number of scans, each a pass over the whole picture;
// real pictures have a dozen.
constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void FailDecoding(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// The library's defaults print messages and end the process on errors. Warnings are ignored,
// except those for scan data that ends before its pixels do or cannot be decoded: that picture
// is incomplete. Data that lacks only the end marker gives a complete picture and is accepted.
void OnMessage(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE)) FailDecoding(info);
}
void IgnoreOutput(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) FailDecoding(info);
}

uint8_t Mix(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// CMYK rows as Adobe programs write them (ink stored inverted, saw_Adobe_marker) or plain.
void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, int32_t width, bool inverted) {
  for (int32_t x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    bgr[0] = Mix(y, k);
    bgr[1] = Mix(m, k);
    bgr[2] = Mix(c, k);
  }
}

// libjpeg leaves by a long jump on any error. This frame holds only plain values and what it
// fills lives with the caller, so the jump skips no destructor.
bool ReadPicture(jpeg_decompress_struct* info, ErrorManager* errors, jpeg_progress_mgr* progress,
                 const ByteArray* bytes, bool pixels, PictureBitmap* out, std::vector<uint8_t>* cmyk_row) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(info);  // clears every field but the error manager
  info->progress = progress;
  jpeg_mem_src(info, bytes->Data(), static_cast<unsigned long>(bytes->Bytes().size()));
  jpeg_read_header(info, TRUE);
  // The header alone tells the size as stated, a picture too large to decode too.
  if (!pixels) {
    out->width = static_cast<int32_t>(info->image_width);
    out->height = static_cast<int32_t>(info->image_height);
    return true;
  }
  if (int64_t{info->image_width} * info->image_height > kMaxPicturePixels) return false;
  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(info);
  const int32_t width = static_cast<int32_t>(info->output_width);
  const int32_t height = static_cast<int32_t>(info->output_height);
  const int32_t stride = (width * 3 + 3) & ~3;
  out->pixels.resize(static_cast<std::size_t>(stride) * height);  // may throw: no libjpeg frame here
  if (cmyk) cmyk_row->resize(static_cast<std::size_t>(width) * 4);
  while (info->output_scanline < info->output_height) {
    uint8_t* row = out->pixels.data() + static_cast<std::size_t>(info->output_scanline) * stride;
    JSAMPROW target = cmyk ? cmyk_row->data() : row;
    if (jpeg_read_scanlines(info, &target, 1) != 1) return false;
    if (cmyk) CmykRowToBgr(cmyk_row->data(), row, width, info->saw_Adobe_marker);
  }
  jpeg_finish_decompress(info);
  out->width = width;
  out->height = height;
  out->stride = stride;
  out->format = PixelFormat::kBgr24;
  return true;
}

// The header alone, or the whole picture when pixels is set; false when either fails.
bool ReadJpeg(const ByteArray& bytes, bool pixels, PictureBitmap* picture) {
  if (bytes.IsEmpty()) return false;
  jpeg_decompress_struct info {};
  ErrorManager errors {};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = FailDecoding;
  errors.base.emit_message = OnMessage;
  errors.base.output_message = IgnoreOutput;
  jpeg_progress_mgr progress {};
  progress.progress_monitor = LimitScans;
  std::vector<uint8_t> cmyk_row;
  bool done = false;
  try {
    done = ReadPicture(&info, &errors, &progress, &bytes, pixels, picture, &cmyk_row);
  } catch (const std::bad_alloc&) {
    done = false;
  }
  jpeg_destroy_decompress(&info);
  return done;
}

}  // namespace

PictureBitmap DecodeJpeg(const ByteArray& bytes) {
  PictureBitmap picture;
  return ReadJpeg(bytes, true, &picture) ? std::move(picture) : PictureBitmap();
}

PictureSize JpegHeaderSize(const ByteArray& bytes) {
  PictureBitmap picture;
  return ReadJpeg(bytes, false, &picture) ? PictureSize{picture.width, picture.height} : PictureSize();
}
