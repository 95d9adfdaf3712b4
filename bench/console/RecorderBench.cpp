// What recording a play session adds to a frame: the frame's time, a stick change and a
// touch move, written to a file and flushed, as `--record` does each frame.
//   BM_RecordFrame: one such frame, in nanoseconds (target: under 5 µs, nothing next to a
//     frame of 16.7 ms), and the bytes of text it adds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/console/ConsoleRecorder.h"

namespace {

void BM_RecordFrame(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "pa-bench-recording.play";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    pa::ConsoleRecorder recorder;
    recorder.setSink(&out);
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 0.9f ? 0.0f : x + 0.01f;
        recorder.touch(pa::ConsoleRecorder::Touch::Move, 0, {270.0f + x, 480.0f}, {540.0f, 960.0f});
        recorder.stick({x, 0.0f});
        recorder.tick(0.0166712f + x * 1e-4f);
        // A session's text is kept whole; start over before the bound stops it.
        if (recorder.text().size() > 32u * 1024 * 1024) {
            state.PauseTiming();
            recorder = pa::ConsoleRecorder{};
            recorder.setSink(&out);
            state.ResumeTiming();
        }
    }
    state.counters["bytes_per_frame"] = static_cast<double>(std::filesystem::file_size(file)) /
                                        static_cast<double>(state.iterations());
    out.close();
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecordFrame);

}  // namespace
