#pragma once
// The model-view operations that place the text; the Windows layer maps them onto glLoadIdentity,
// glTranslatef, glRotatef and glScalef, and tests record them.

class MatrixOps {
public:
    virtual ~MatrixOps() = default;
    virtual void LoadIdentity() = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Rotate(float angle, float x, float y, float z) = 0;
    // A uniform scale, the same on all three axes.
    virtual void Scale(float s) = 0;
};
