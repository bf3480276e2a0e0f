/*
 * Copies the window's back buffer into memory and writes such pixels out as a PNG. Both functions
 * use the same layout, three bytes per pixel with no row padding, so the result of ReadFramebuffer
 * can go straight to SavePng with the same width and height.
 */
#include "platform/frontend/screenshot.h"

#include <algorithm>
#include <exception>

#include "platform/frontend/gl.h"
#include "platform/frontend/png_writer.h"
#include "platform/storage/atomic_file_writer.h"

namespace Platform {

std::vector<uint8_t> ReadFramebuffer(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // At GL's default alignment of 4, a width of 5 would pad each 15-byte row to 16 and run past
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom-up; images are stored top-down.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // With an odd height the middle row is its own mirror and stays put.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
            pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    return pixels;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
             std::string& error) {
    const std::vector<uint8_t> png = EncodePng(width, height, 3, rgb);
    if (png.empty()) {
        error = "nothing to write";
        return false;
    }
    try {
        WriteFileAtomically(path, png);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace Platform
