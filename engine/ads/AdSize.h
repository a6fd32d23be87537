#pragma once
// Banner sizes. The smart banner spans the screen's width; its height follows the screen's height in
// density-independent pixels (dp, 160 per inch) as the usual phone SDKs do: 32 dp up to 400 dp, 50 dp
// up to 720 dp, 90 dp above.
namespace eng::ads {

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

float SmartBannerHeightDp(float screenHeightDp);
// The smart banner's height in screen pixels for a screen this many pixels high at `dpi`.
int SmartBannerHeightPixels(int screenHeightPixels, float dpi);
// The same for the current screen.
int SmartBannerHeightPixels();

}  // namespace eng::ads
