#pragma once
// Internal to the audio module: what an AudioClip shares between its copies. The encoded bytes stay in
// memory; short clips are decoded for the mixer on first play, long ones are streamed from the bytes. A
// long clip loaded from a file is read only when it first plays through the mixer (until then its length,
// read from the file's ends, is all that is needed).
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
    // The file whose bytes are still to be read (empty once read, or for a clip made from bytes).
    std::string pendingFile;
    // Decoded for the device that was open at the time (its generation), or empty.
    std::unique_ptr<Mix_Chunk, MixChunkDeleter> chunk;
    int chunkGeneration = 0;
    bool decodeFailed = false;
};

// Reads a pending clip's file; false (with one log line, and the clip marked undecodable) when it cannot.
bool ReadPendingBytes(ClipData& clip);

}  // namespace eng
