#pragma once
// Internal to the audio module: what an AudioClip shares between its copies. The encoded bytes stay in
// memory; short clips are decoded for the mixer on first play, long ones are streamed from the bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipFormat.h"

struct Mix_Chunk;

namespace eng {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
};

struct ClipData {
    std::string name;
    std::vector<uint8_t> bytes;
    ClipFormat format;
    bool streamed = false;
    // Decoded for the device that was open at the time (its generation), or empty.
    std::unique_ptr<Mix_Chunk, MixChunkDeleter> chunk;
    int chunkGeneration = 0;
    bool decodeFailed = false;
};

}  // namespace eng
