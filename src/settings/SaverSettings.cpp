#include "settings/SaverSettings.h"

#include <cmath>

SaverSettingsRecord SaverSettings;

std::string_view MotionStyleCaption(int style)
{
    switch (style) {
    case msStill:
        return "Без вращения";
    case msWaves:
        return "Волны";
    case msSwing:
        return "Качели";
    case msRandom:
        return "Произвольный";
    default:
        return {};
    }
}

int ThicknessToHundredths(float thickness)
{
    // nearbyint honours the default rounding mode, round half to even; the product is taken in
    // double so that 0.35f (0.3499999940...) gives 35.
    return static_cast<int>(std::nearbyint(static_cast<double>(thickness) * 100.0));
}

float HundredthsToThickness(int hundredths)
{
    return static_cast<float>(hundredths * 0.01);
}
