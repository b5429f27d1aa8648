#pragma once
// A scripted AnimationHost and a MatrixOps that records its calls, for driving the animation
// without a window, a clock or OpenGL. Free of the test framework so that stress tests and
// benchmarks can use them too.

#include "animation/AnimationHost.h"
#include "animation/MatrixOps.h"
#include "animation/RelaxedAtomic.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

// Random(n) answers from a script in order and then with Fallback; the tick counter moves only when
// a test sets it or by TickAdvancePerRead after each read. The colour and the counters may be read
// from another thread while the tick runs.
class FakeAnimationHost : public AnimationHost {
public:
    explicit FakeAnimationHost(std::vector<int> randomScript = {}, std::uint32_t tick = 0)
        : m_randomScript(std::move(randomScript))
        , m_tick(tick)
    {
    }

    std::uint32_t TickCount() override
    {
        const std::uint32_t now = m_tick;
        m_tick = now + TickAdvancePerRead;
        ++TickReads;
        return now;
    }
    void Randomize() override
    {
        ++RandomizeCalls;
    }
    int Random(int n) override
    {
        RandomRequests.push_back(n);
        if (RandomizeCalls == 0)
            ++DrawsBeforeRandomize;
        if (m_nextRandom < m_randomScript.size())
            return m_randomScript[m_nextRandom++];
        return Fallback;
    }
    void StoreMaterialColor(float r, float g, float b) override
    {
        ColorR = r;
        ColorG = g;
        ColorB = b;
        ColorStores.fetch_add(1, std::memory_order_relaxed);
    }
    void RequestRepaint() override
    {
        RepaintRequests.fetch_add(1, std::memory_order_relaxed);
    }

    void SetTick(std::uint32_t tick) { m_tick = tick; }
    void Script(std::vector<int> values)
    {
        m_randomScript = std::move(values);
        m_nextRandom = 0;
    }
    std::size_t ScriptLeft() const { return m_randomScript.size() - m_nextRandom; }

    std::uint32_t TickAdvancePerRead = 0;
    int Fallback = 0;
    int TickReads = 0;
    int RandomizeCalls = 0;
    int DrawsBeforeRandomize = 0;
    std::vector<int> RandomRequests; // the n of every Random(n), in order

    RelaxedAtomic<float> ColorR { -1.0f };
    RelaxedAtomic<float> ColorG { -1.0f };
    RelaxedAtomic<float> ColorB { -1.0f };
    std::atomic<std::uint64_t> ColorStores { 0 };
    std::atomic<std::uint64_t> RepaintRequests { 0 };

private:
    std::vector<int> m_randomScript;
    std::size_t m_nextRandom = 0;
    RelaxedAtomic<std::uint32_t> m_tick;
};

struct MatrixCall {
    enum Kind { LoadIdentity, Translate, Rotate, Scale };

    Kind Op;
    float A = 0.0f; // the rotation angle or the uniform scale
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    static MatrixCall Identity() { return { LoadIdentity }; }
    static MatrixCall Move(float x, float y, float z) { return { Translate, 0.0f, x, y, z }; }
    static MatrixCall Turn(float angle, float x, float y, float z) { return { Rotate, angle, x, y, z }; }
    static MatrixCall Grow(float s) { return { Scale, s }; }

    friend bool operator==(const MatrixCall& a, const MatrixCall& b)
    {
        return a.Op == b.Op && a.A == b.A && a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
    friend bool operator!=(const MatrixCall& a, const MatrixCall& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const MatrixCall& call)
    {
        switch (call.Op) {
        case LoadIdentity:
            return out << "LoadIdentity()";
        case Translate:
            return out << "Translate(" << call.X << ", " << call.Y << ", " << call.Z << ")";
        case Rotate:
            return out << "Rotate(" << call.A << ", " << call.X << ", " << call.Y << ", " << call.Z << ")";
        case Scale:
            return out << "Scale(" << call.A << ")";
        }
        return out << "?";
    }
};

class RecordingMatrixOps : public MatrixOps {
public:
    void LoadIdentity() override { Calls.push_back(MatrixCall::Identity()); }
    void Translate(float x, float y, float z) override { Calls.push_back(MatrixCall::Move(x, y, z)); }
    void Rotate(float angle, float x, float y, float z) override
    {
        Calls.push_back(MatrixCall::Turn(angle, x, y, z));
    }
    void Scale(float s) override { Calls.push_back(MatrixCall::Grow(s)); }

    std::vector<MatrixCall> Calls;
};
