// A million timer ticks on one thread while a painter on another places the text from the same
// state, as the saver's timer and UI threads do. Under ThreadSanitizer any shared value that is not
// read and written whole is reported; in every build the painter must see only values that a tick
// can have stored.

#include "AnimationFakes.h"

#include "animation/Animation.h"
#include "animation/Placement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Ticks = 1'000'000;
// A bound may be passed by less than one drift step before the velocity turns.
constexpr float DriftSlack = 0.0015f;
// A bounce may pass its limit by less than one step.
constexpr float AngleSlack = 0.2f;

// Checks every placement argument against what the tick can store; keeps the first few faults.
class CheckingMatrixOps final : public MatrixOps {
public:
    explicit CheckingMatrixOps(const AnimationStateRecord& bounds)
        : m_xLimit(std::fmax(std::fabs(bounds.XMin), std::fabs(bounds.XMax)) + DriftSlack)
        , m_yLimit(std::fmax(std::fabs(bounds.YMin), std::fabs(bounds.YMax)) + DriftSlack)
    {
    }

    void LoadIdentity() override { Fault("LoadIdentity during placement"); }
    void Translate(float x, float y, float z) override
    {
        if (!(std::fabs(x) <= m_xLimit && std::fabs(y) <= m_yLimit && z == 0.0f))
            Fault("Translate(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")");
    }
    void Rotate(float angle, float x, float y, float z) override
    {
        const bool angleStored = angle >= -60.0f - AngleSlack && angle < 360.0f;
        if (!angleStored || !IsAxisComponent(x) || !IsAxisComponent(y) || !IsAxisComponent(z))
            Fault("Rotate(" + std::to_string(angle) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", "
                + std::to_string(z) + ")");
    }
    void Scale(float s) override
    {
        if (s != 0.75f)
            Fault("Scale(" + std::to_string(s) + ")");
    }

    std::vector<std::string> Faults;

private:
    static bool IsAxisComponent(float v) { return v == 0.0f || v == 1.0f || v == -1.0f; }
    void Fault(std::string what)
    {
        if (Faults.size() < 5)
            Faults.push_back(std::move(what));
    }

    float m_xLimit;
    float m_yLimit;
};

struct RaceCase {
    const char* name;
    int style;
};

void PrintTo(const RaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnimationRaceTest : public testing::TestWithParam<RaceCase> { };

TEST_P(AnimationRaceTest, PainterSeesOnlyStoredValuesWhileTheTickRuns)
{
    const int style = GetParam().style;
    // InitAnimation draws the figure, two velocity signs and the colour scheme; after that every
    // switch of the random style, one about every 8000 ticks, takes the next figure of the cycle.
    std::vector<int> script = { 3, 1, 0, 1 };
    for (int i = 0; i < 1000; ++i)
        script.push_back((i * 2 + 1) % RandomFigureCount);
    if (style != msRandom)
        script.erase(script.begin());
    FakeAnimationHost host(script);
    host.TickAdvancePerRead = 1;

    SaverSettingsRecord settings;
    settings.MotionStyle = static_cast<std::uint8_t>(style);
    AnimationStateRecord state;
    InitAnimation(host, settings, state);

    std::atomic<bool> ticking { true };
    std::thread timer([&] {
        for (int i = 0; i < Ticks; ++i)
            AdvanceAnimation(host, style, state);
        ticking = false;
    });

    CheckingMatrixOps ops(state);
    std::uint64_t frames = 0;
    float colourSum = 0.0f;
    while (ticking) {
        PlaceForStyle(style, ops, state);
        // The material colour the paint hands to OpenGL.
        colourSum += host.ColorR + host.ColorG + host.ColorB;
        ++frames;
    }
    timer.join();

    std::printf("style %d: %d ticks, %llu frames placed meanwhile\n", style, Ticks, static_cast<unsigned long long>(frames));
    EXPECT_TRUE(ops.Faults.empty()) << ops.Faults.front();
    EXPECT_GT(frames, 0u);
    EXPECT_TRUE(std::isfinite(colourSum));
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, AnimationRaceTest,
    testing::Values(RaceCase { "still", msStill }, RaceCase { "waves", msWaves }, RaceCase { "swing", msSwing },
        RaceCase { "random", msRandom }),
    [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

} // namespace
