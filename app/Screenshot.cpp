#include "app/Screenshot.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "app/ReplaceFile.h"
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
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error("cannot write the screenshot \"" + file + "\": " + why);
    };
    if (image.width <= 0 || image.height <= 0) fail("the picture is empty");
    int size = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> png(
        stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4,
                              &size),
        [](void* p) { STBIW_FREE(p); });
    if (!png) fail("out of memory");
    // An older picture under the name stays as it was when this one cannot be written whole.
    const std::string problem = replaceFile(
        file,
        std::string_view(reinterpret_cast<const char*>(png.get()), static_cast<std::size_t>(size)));
    if (!problem.empty()) fail(problem);
}

}  // namespace app
