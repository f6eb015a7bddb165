/*
 * Writes a surface to a PNG file through libpng. The pixels are first copied into a packed RGB
 * buffer by way of ScreenProbe, so the surface's own format doesn't matter to the encoder.
 * save_step builds on save_png to give screen pictures a fixed folder and a name.
 */
#include "testsupport/ScreenShot.h"

#include <glib.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "DevicePaths.h"
#include "testsupport/ScreenProbe.h"

namespace {

// Lets unique_ptr close the file on every return path; it isn't called for a null pointer.
struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

namespace {

// Rows of RGB bytes, read before libpng's longjmp-based error handling begins.
std::vector<png_byte> rgb_rows(SDL_Surface* surface) {
  std::vector<png_byte> rows(static_cast<size_t>(surface->w) * surface->h * 3);
  size_t i = 0;
  for (int y = 0; y < surface->h; y++)
    for (int x = 0; x < surface->w; x++) {
      auto rgb = ScreenProbe::pixel(x, y, surface);
      rows[i++] = rgb.r;
      rows[i++] = rgb.g;
      rows[i++] = rgb.b;
    }
  return rows;
}

}  // namespace

bool ScreenShot::save_png(const std::string& path, SDL_Surface* surface) {
  SDL_Surface* const source = surface ? surface : SDL_GetVideoSurface();
  if (!source) return false;
  const int width = source->w, height = source->h;
  const std::vector<png_byte> rows = rgb_rows(source);
  std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A libpng error in the calls below jumps back here with a non-zero value, so the write
  // structures are freed and false is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed without padding: at width 320, row 2 starts at byte 1920.
  for (int y = 0; y < height; y++)
    png_write_row(png, rows.data() + static_cast<size_t>(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string ScreenShot::save_step(const std::string& name) {
  std::string folder = std::string(ZORVANE_BINARY_DIR) + "/screenshots";
  g_mkdir_with_parents(folder.c_str(), 0755);
  std::string path = folder + "/" + name + ".png";
  // A failed write only logs a warning; the path is returned either way.
  if (!save_png(path)) g_warning("ScreenShot: could not write %s", path.c_str());
  return path;
}
