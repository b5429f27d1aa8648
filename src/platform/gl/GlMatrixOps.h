#pragma once
// The placement's matrix operations on the current OpenGL model-view matrix, the same on every
// platform that draws with OpenGL.

#include "animation/MatrixOps.h"

class GlMatrixOps final : public MatrixOps {
public:
    void LoadIdentity() override;
    void Translate(float x, float y, float z) override;
    void Rotate(float angle, float x, float y, float z) override;
    void Scale(float s) override;
};
