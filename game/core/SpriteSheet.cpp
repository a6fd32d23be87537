/*
 * Decodes a picture into one texture and cuts it into sprites that share that texture, guided by
 * an optional JSON sheet. The texture is decoded first because its size bounds every rectangle and
 * also gives the single whole-picture sprite used when there is no sheet. The result can be empty
 * or hold nulls, so callers must check both the list and its elements.
 */
#include "game/core/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Texture.h"

std::vector<std::shared_ptr<eng::Sprite>> SpriteSheet::LoadAll(const std::string& resourceName) {
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    auto bytes = eng::Resources::LoadBytes(resourceName);
    if (!bytes) return sprites;
    std::shared_ptr<eng::Texture> texture = eng::Texture::Decode(*bytes, resourceName);
    if (!texture) return sprites;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());

    const std::string sheetName = resourceName + ".sheet";
    std::optional<std::string> sheetText =
        eng::Resources::Exists(sheetName) ? eng::Resources::LoadText(sheetName) : std::nullopt;
    if (!sheetText) {
        sprites.push_back(eng::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, kPixelsPerUnit));
        return sprites;
    }
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // the check below catches syntax errors too.
    nlohmann::json sheet = nlohmann::json::parse(*sheetText, nullptr, /*allow_exceptions=*/false);
    if (!sheet.is_object() || !sheet.contains("sprites") || !sheet["sprites"].is_array()) {
        eng::Log::Error("Error: sprite sheet " + sheetName + " has no \"sprites\" list; no sprites from it");
        return sprites;
    }
    float ppu = kPixelsPerUnit;
    // A missing, non-numeric, zero or negative value leaves the default of 100.
    if (auto it = sheet.find("pixelsPerUnit"); it != sheet.end() && it->is_number() && it->get<float>() > 0)
        ppu = it->get<float>();
    bool reported = false;
    for (const auto& r : sheet["sprites"]) {
        bool ok = r.is_array() && r.size() == 4;
        // Testing ok in the loop condition keeps r[i] from being read unless r is an array of
        // four.
        for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
        eng::Rect rect;
        if (ok) rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        // Touching the edge is allowed: in a picture 256 wide, x 192 with w 64 ends at 256 and
        // passes, while w 65 fails.
        ok = ok && rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 && rect.xMax() <= w &&
             rect.yMax() <= h;
        if (!ok) {
            if (!reported)
                eng::Log::Error(
                    "Error: sprite sheet " + sheetName +
                    " has a rectangle that is not [x, y, w, h] inside the picture; no sprite there");
            reported = true;
            // Kept as an empty place so that the sprites after it keep their authored indices.
            sprites.push_back(nullptr);
            continue;
        }
        sprites.push_back(eng::Sprite::Create(texture, rect, {0.5f, 0.5f}, ppu));
    }
    return sprites;
}
