/*
 * Keeps the spelling of the event names in one place for the code that raises them and the code
 * that listens. The bus matches names by their text, so a misspelt one causes no error and just
 * reaches no listener.
 */
#pragma once
// The names of the game's bus events. Each constant's value is its own name.
struct ZqEvents {
    static constexpr const char* DiffMiss = "DiffMiss";
    static constexpr const char* DiffFound = "DiffFound";
    static constexpr const char* MusicOn = "MusicOn";
    static constexpr const char* MusicOff = "MusicOff";
    static constexpr const char* SoundOn = "SoundOn";
    static constexpr const char* SoundOff = "SoundOff";
    // The string payload names the sound, as in "SoundClick".
    static constexpr const char* PlaySound = "PlaySound";
    static constexpr const char* ShowHint = "ShowHint";
    static constexpr const char* HideGame = "HideGame";
    static constexpr const char* ShowGame = "ShowGame";
    static constexpr const char* ResetZoom = "ResetZoom";
    static constexpr const char* ShowBannerAd = "ShowBannerAd";
    static constexpr const char* HideBannerAd = "HideBannerAd";
    static constexpr const char* RewardGranted = "RewardGranted";
    static constexpr const char* CloseRewardPopup = "CloseRewardPopup";
    static constexpr const char* BackButtonPressed = "BackButtonPressed";
};
