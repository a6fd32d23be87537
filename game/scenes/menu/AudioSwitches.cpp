/*
 * Builds the two audio switches on a full-size layer under the canvas. One function template makes
 * both; they differ in the component that receives the toggle and the slash image.
 */
#include "game/scenes/menu/AudioSwitches.h"

#include "engine/ui/Toggle.h"
#include "game/core/MusicToggle.h"
#include "game/core/SoundToggle.h"
#include "game/ui/Sprites.h"
#include "game/ui/Widgets.h"

namespace menu_ui {

using namespace ui_kit;

namespace {
// Switch must be a component with toggle and highlightImage members.
template <class Switch>
void AudioSwitch(eng::GameObject& parent, const char* name, float x, const char* icon) {
    eng::GameObject& o = RoundIcon(parent, name, {1, 1}, {x, -76}, 96, eng::Color{1, 1, 1, 0.2f}, Icon(icon),
                                   eng::Color::White());
    eng::UiImage& slash = Image(o, "Off", Icon("slash-lg"), kGold, {70, 70});
    auto& toggle = o.AddComponent<eng::Toggle>();
    toggle.targetGraphic = o.GetComponent<eng::UiImage>();
    auto& audio = o.AddComponent<Switch>();
    audio.toggle = &toggle;
    audio.highlightImage = &slash;
}
}  // namespace

void BuildAudioSwitches(eng::GameObject& canvas) {
    eng::GameObject& corner = eng::GameObject::Create("AudioSwitches", &canvas);
    Place(corner, {0, 0}, {1, 1});
    // x counts from the right edge: centres at -196 and -76 leave a gap of 24 between the 96-unit
    // disks.
    AudioSwitch<MusicToggle>(corner, "MusicToggle", -196, "music-note-beamed");
    AudioSwitch<SoundToggle>(corner, "SoundToggle", -76, "volume-up-fill");
}

}  // namespace menu_ui
