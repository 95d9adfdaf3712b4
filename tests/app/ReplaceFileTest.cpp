// The player's output files (screenshots, settings, replays) are written only as files.
#include "app/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/EngineFixture.h"

namespace app {
namespace {

// A file that cannot be opened reads as "", so a write that produced nothing fails the comparison
// with "new" instead of throwing.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each case builds its own starting state in a fresh folder, calls replaceFile once, then checks
// the returned text, the content, the type of `out` and the number of entries.
TEST(ReplaceFile, WritesFilesAndLinkTargetsAndRefusesEverythingElse) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        // Makes what stands at `out` (in the folder `dir`) before the write.
        void (*make)(const fs::path& dir, const fs::path& out);
        // Where the new content must be found; "" when the write is refused.
        const char* written;
        // Compared whole with what replaceFile returns, so "" stands for success.
        const char* error;
    } cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, "out", ""},
        {"a regular file",
         [](const fs::path&, const fs::path& out) { std::ofstream(out) << "old"; }, "out", ""},
        {"a link to a file",
         [](const fs::path& dir, const fs::path& out) {
             std::ofstream(dir / "target") << "old";
             // A relative link target resolves from the link's own folder, so this reaches
             // dir/target whatever the working directory is.
             fs::create_symlink("target", out);
         },
         "target", ""},
        {"a link to a link to nothing yet",
         [](const fs::path& dir, const fs::path& out) {
             // Links may dangle: `target` does not exist yet, and the write has to create it at
             // the end of the chain out, middle, target.
             fs::create_symlink(dir / "target", dir / "middle");
             fs::create_symlink("middle", out);
         },
         "target", ""},
        {"a FIFO", [](const fs::path&, const fs::path& out) { mkfifo(out.c_str(), 0600); }, "",
         "it is a FIFO, not a regular file"},
        {"a folder", [](const fs::path&, const fs::path& out) { fs::create_directory(out); }, "",
         "it is a folder, not a regular file"},
        {"a link to a device",
         [](const fs::path&, const fs::path& out) { fs::create_symlink("/dev/null", out); }, "",
         "it is a device, not a regular file"},
        {"a loop of links",
         [](const fs::path& dir, const fs::path& out) {
             // `out` does not exist at this point; the next link closes the circle.
             fs::create_symlink(out, dir / "back");
             fs::create_symlink(dir / "back", out);
         },
         "", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pa::test::TempDir dir;
        const fs::path out = dir.path() / "out";
        c.make(dir.path(), out);
        // symlink_status does not follow links, so a dangling or looping link still counts as a
        // link, and not_found is left to the "nothing" case.
        const auto before = fs::symlink_status(out).type();
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
            ++entries;

        const std::string problem = replaceFile(out.string(), "new");
        EXPECT_EQ(problem, c.error);
        if (*c.written != '\0') {
            EXPECT_EQ(contentOf(dir.path() / c.written), "new");
        }
        // A link stays a link, a refused path stays as it was, and no temporary is left.
        if (before != fs::file_type::not_found) {
            EXPECT_EQ(fs::symlink_status(out).type(), before);
        }
        std::size_t after = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
            ++after;
        // Two cases gain one entry: "nothing" goes from 0 to 1 with `out`, and the dangling chain
        // from 2 to 3 with `target`. The others keep their count, so a leftover temporary would
        // show as one too many.
        EXPECT_EQ(after, entries + (before == fs::file_type::not_found ||
                                    std::string(c.name) == "a link to a link to nothing yet"));
    }
}

}  // namespace
}  // namespace app
