// Makes small PNG and JPEG fixtures with the libraries' own encoders.
#pragma once

#include <png.h>

#include <cstdio>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

#include "base/gbk_text.h"

struct PngLayout {
  // Every later field has a default, so a layout can be written as {type, depth, interlaced,
  // width, height}.
  PngLayout(int color_type, int bit_depth, bool interlaced, uint32_t width, uint32_t height)
      : color_type(color_type), bit_depth(bit_depth), interlaced(interlaced), width(width), height(height) {}
  int color_type;
  int bit_depth;
  bool interlaced;
  uint32_t width;
  uint32_t height;
  std::vector<png_color> palette;
  std::vector<png_byte> palette_alpha;  // a tRNS chunk for a palette picture
  bool grey_zero_transparent = false;    // a tRNS chunk that makes grey 0 transparent
};

// libpng write callback: appends each block of output to the ByteArray registered by
// png_set_write_fn.
inline void AppendToByteArray(png_structp png, png_bytep data, png_size_t size) {
  static_cast<ByteArray*>(png_get_io_ptr(png))->Append(data, size);
}

// rows: the packed samples of each row as PNG stores them.
inline ByteArray EncodePng(const PngLayout& layout, std::vector<std::vector<png_byte>> rows) {
  ByteArray out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by a longjmp back to this point. The structs are then freed and an empty
  // array returned, which callers check with IsEmpty.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return ByteArray();
  }
  png_set_write_fn(png, &out, AppendToByteArray, nullptr);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bit_depth, layout.color_type,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty()) {
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  }
  if (!layout.palette_alpha.empty()) {
    // Palette entries beyond the tRNS list stay opaque, as PNG defines.
    png_set_tRNS(png, info, layout.palette_alpha.data(), static_cast<int>(layout.palette_alpha.size()), nullptr);
  }
  // Zero-initialised, so the transparent grey key is sample 0.
  png_color_16 grey_zero {};
  if (layout.grey_zero_transparent) png_set_tRNS(png, info, nullptr, 0, &grey_zero);
  png_write_info(png, info);
  std::vector<png_bytep> row_pointers;
  for (auto& row : rows) row_pointers.push_back(row.data());
  // png_write_image writes every interlace pass itself for an interlaced layout. rows was taken by
  // value, so row_pointers can point into it.
  png_write_image(png, row_pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct JpegLayout {
  J_COLOR_SPACE space;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK (written with the Adobe marker)
  int components;
  uint32_t width;
  uint32_t height;
  bool progressive = false;
};

// samples: width * components bytes per row, rows top to bottom.
inline ByteArray EncodeJpeg(const JpegLayout& layout, const std::vector<uint8_t>& samples) {
  // With jpeg_std_error, a fatal libjpeg error ends the process instead of returning, so the
  // layout and samples must be valid.
  jpeg_compress_struct info {};
  jpeg_error_mgr errors {};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The memory destination allocates buffer and sets size during compression; freeing the buffer
  // with free is up to the caller.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = layout.width;
  info.image_height = layout.height;
  info.input_components = layout.components;
  info.in_color_space = layout.space;
  // jpeg_set_defaults reads in_color_space, so that must be set first; for CMYK the defaults write
  // the Adobe marker.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  // Must come after jpeg_set_defaults, because it changes the scan script that the defaults set
  // up.
  if (layout.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // next_scanline rows of width * components bytes come before this row. The const_cast is
    // needed only because JSAMPROW is non-const; compression reads the samples.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * layout.width * layout.components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  ByteArray out(buffer, size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}
