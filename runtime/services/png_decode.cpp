#include <png.h>

#include <cstring>
#include <new>

#include "runtime/services/picture_decode.h"

namespace {

// Ancillary chunks (text, profiles) are compressed too; cap what one may inflate to.
constexpr png_alloc_size_t kMaxChunkBytes = 8 * 1024 * 1024;

struct MemoryReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->offset) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->offset, count);
  reader->offset += count;
}

void FailDecoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng leaves by a long jump on any error. This frame holds only plain values and what it
// fills lives with the caller, so the jump skips no destructor.
bool ReadPicture(png_structp png, png_infop info, MemoryReader* reader, bool pixels, PictureBitmap* out,
                 std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0) return false;
  out->width = static_cast<int32_t>(width);
  out->height = static_cast<int32_t>(height);
  // The header alone tells the size as stated, a picture too large to decode too.
  if (!pixels) return true;
  if (int64_t{width} * height > kMaxPicturePixels) return false;

  png_set_expand(png);  // palette to colour, grey below 8 bits to 8, transparency chunk to alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t stride = std::size_t{width} * 4;
  if (png_get_rowbytes(png, info) != stride) return false;

  out->pixels.resize(stride * height);  // may throw; no libpng frame is on the stack here
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = out->pixels.data() + y * stride;
  png_read_image(png, rows->data());
  out->stride = static_cast<int32_t>(stride);
  out->format = PixelFormat::kBgra32;
  return true;
}

// The header alone, or the whole picture when pixels is set; false when either fails.
bool ReadPng(const ByteArray& bytes, bool pixels, PictureBitmap* picture) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailDecoding, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  MemoryReader reader{bytes.Data(), bytes.Bytes().size(), 0};
  bool done = false;
  try {
    done = info != nullptr && ReadPicture(png, info, &reader, pixels, picture, &rows);
  } catch (const std::bad_alloc&) {
    done = false;
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  return done;
}

}  // namespace

PictureBitmap DecodePng(const ByteArray& bytes) {
  PictureBitmap picture;
  return ReadPng(bytes, true, &picture) ? std::move(picture) : PictureBitmap();
}

PictureSize PngHeaderSize(const ByteArray& bytes) {
  PictureBitmap picture;
  return ReadPng(bytes, false, &picture) ? PictureSize{picture.width, picture.height} : PictureSize();
}
