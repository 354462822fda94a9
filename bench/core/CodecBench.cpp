// Time of the two halves of every load and save: reading and decoding one settings image, and encoding
// and writing it, each from a file on disk and in memory alone.

#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "model/EditorDocument.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

using namespace kq;

namespace {

const std::string kImagePath = std::string(KQ_TEST_DATA_DIR) + "/realistic.hex";

// Binary mode keeps the line endings as they are on disk, so the length of the text is the size of
// the file. A file that cannot be opened gives an empty string, not an error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void BM_ReadAndDecodeFile(benchmark::State& state) {
    for (auto _ : state) {
        // Opening and reading the file is inside the loop and so part of the time. The document is
        // also built anew each pass, so no decode starts from the settings of the one before.
        HexReadResult read = read_hex(kImagePath);
        EditorDocument doc;
        DecodeResult decoded = loaddata(read.image, doc);
        benchmark::DoNotOptimize(decoded);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadAndDecodeFile)->Unit(benchmark::kMicrosecond);

void BM_ParseAndDecodeText(benchmark::State& state) {
    // Read once before the loop, so that the disk stays out of the time.
    const std::string text = fileText(kImagePath);
    for (auto _ : state) {
        HexReadResult read = parseHexText(text, "realistic.hex");
        EditorDocument doc;
        DecodeResult decoded = loaddata(read.image, doc);
        benchmark::DoNotOptimize(decoded);
        benchmark::DoNotOptimize(doc);
    }
    // The rate counts characters of hex text, not decoded bytes: 1000 passes over a text of 20000
    // bytes report 20000000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndDecodeText)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndWriteFile(benchmark::State& state) {
    const HexImage image = read_hex(kImagePath).image;
    EditorDocument doc;
    loaddata(image, doc);
    QTemporaryDir dir;
    const std::string out = dir.path().toStdString() + "/out.hex";
    for (auto _ : state) {
        // The encode changes the image it is given, so each pass starts from a fresh copy of the
        // one read. The copy is timed too.
        HexImage target = image;
        Status encoded = updatedata(doc, target, Profile::Windows);
        Status written = write_hex_checksummed(target, out);
        benchmark::DoNotOptimize(encoded);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_EncodeAndWriteFile)->Unit(benchmark::kMicrosecond);

void BM_EncodeToText(benchmark::State& state) {
    const HexImage image = read_hex(kImagePath).image;
    EditorDocument doc;
    loaddata(image, doc);
    for (auto _ : state) {
        HexImage target = image;
        Status encoded = updatedata(doc, target, Profile::Windows);
        // The same encode as in BM_EncodeAndWriteFile, ending in a string, so the difference
        // between the two is roughly the cost of the file.
        std::string text = target.toChecksummedText();
        benchmark::DoNotOptimize(encoded);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_EncodeToText)->Unit(benchmark::kMicrosecond);

} // namespace
