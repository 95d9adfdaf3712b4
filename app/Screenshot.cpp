#include "app/Screenshot.h"

#include <algorithm>
#include <stdexcept>

#include "app/render/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace app {

Image readFramebuffer(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // OpenGL's rows run from the bottom; a PNG's from the top.
    img.pixels.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = raw.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy(src, src + row, img.pixels.data() + static_cast<std::size_t>(y) * row);
    }
    // What was blended into the alpha channel means nothing on screen.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 255;
    return img;
}

void writePng(const std::string& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(file.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4))
        throw std::runtime_error("cannot write the screenshot \"" + file + "\"");
}

}  // namespace app
