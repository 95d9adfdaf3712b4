#include "app/Screenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    // Written beside the target and renamed over it once complete, so a full disk leaves no
    // cut-off picture under the name (and an older one stays as it was).
    std::string temp = file + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) fail(std::strerror(errno));
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        fail(std::strerror(error));
    };
    for (int done = 0; done < size;) {
        const ssize_t n = ::write(fd, png.get() + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(n < 0 ? errno : ENOSPC);
        done += static_cast<int>(n);
    }
    // Pictures are read by other programs: the usual permissions, not mkstemp's 0600.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(std::strerror(error));
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(std::strerror(error));
    }
}

}  // namespace app
