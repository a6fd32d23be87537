/*
 * Hands the given address unchanged to the engine's OpenURL call.
 */
#include "game/core/LoadURL.h"

#include "engine/core/Application.h"

void LoadURL::OpenURLString(const std::string& url) {
    eng::Application::OpenURL(url);
}
