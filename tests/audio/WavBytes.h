#pragma once
// A 16-bit PCM WAV file in memory, silent, of the given length.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::test {

inline std::vector<uint8_t> WavBytes(double seconds, int rate = 8000, int channels = 1,
                                     const std::string& extraChunk = "") {
    auto samples = static_cast<uint32_t>(seconds * rate + 0.5);
    uint32_t dataSize = samples * channels * 2;
    std::vector<uint8_t> b;
    auto put = [&](const std::string& s) { b.insert(b.end(), s.begin(), s.end()); };
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put("RIFF");
    le(0, 4);  // filled in below
    put("WAVE");
    if (!extraChunk.empty()) {
        // An odd-sized chunk before the format, padded to even length as the format requires.
        put("LIST");
        le(static_cast<uint32_t>(extraChunk.size()), 4);
        put(extraChunk);
        if (extraChunk.size() % 2) b.push_back(0);
    }
    put("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(channels, 2);
    le(rate, 4);
    le(rate * channels * 2, 4);
    le(channels * 2, 2);
    le(16, 2);
    put("data");
    le(dataSize, 4);
    b.resize(b.size() + dataSize, 0);
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

}  // namespace eng::test
