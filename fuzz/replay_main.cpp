// Runs a fuzz target's entry point once on each file named, or on each file
// in each directory named: the saved corpus and regressions, replayed without
// a fuzzing engine (and so with any compiler's sanitizers).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    // An empty vector's data() may be null; the engine never passes null.
    input.reserve(1);
    std::cerr << "replay " << file.string() << "\n";
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named = argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::directory_iterator(named))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(named);
        }
        for (const auto& file : files) {
            replay(file);
            ++replayed;
        }
    }
    std::cerr << replayed << " inputs replayed\n";
    return 0;
}
