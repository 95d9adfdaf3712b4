// A fresh folder under the system temp folder for one test, removed with its contents after.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace pa::test {

class TempDir {
public:
    TempDir() {
        // `mkdtemp` creates the folder and overwrites the six X's in place, so it needs a writable
        // string, whose final text is the path.
        std::string pattern = (std::filesystem::temp_directory_path() / "pa-save-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // With an error code `remove_all` reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream flushes and closes at the end of the statement, so the bytes can be
    // read back straight away.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace pa::test
