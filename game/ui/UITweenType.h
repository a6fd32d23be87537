#pragma once
// What a UITween animates. Alpha animates nothing: it only waits (and repeats when looping).
enum class UITweenType { Scale = 0, Position = 1, Alpha = 2 };
