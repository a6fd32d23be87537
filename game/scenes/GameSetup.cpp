#include "game/scenes/GameSetup.h"

#include "engine/core/GameObject.h"

// Placeholder scenes until the game's own scenes are authored.
std::vector<eng::SceneBuilder> GameBuildList() {
    return {{"Consent", [](eng::Scene& s) { eng::GameObject::CreateIn(s, "Consent"); }},
            {"MainMenu", [](eng::Scene& s) { eng::GameObject::CreateIn(s, "MainMenu"); }},
            {"GameLevel", [](eng::Scene& s) { eng::GameObject::CreateIn(s, "GameLevel"); }}};
}

void GameStarted(const GameStartOptions&) {}
