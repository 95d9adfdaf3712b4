// Reading the framebuffer back and writing it as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Image {
    int width = 0;
    int height = 0;
    // RGBA, rows from the top, fully opaque.
    std::vector<std::uint8_t> pixels;
    // [Limit: x in [0, width), y in [0, height), y from the top]
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The current framebuffer of `width` x `height` pixels as it would be shown.
Image readFramebuffer(int width, int height);

// Throws std::runtime_error naming the file and the reason when it cannot be written; then
// nothing is left under that name that was not there before.
void writePng(const std::string& file, const Image& image);

}  // namespace app
