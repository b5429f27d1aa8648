#pragma once
// The I/O error of the configuration file: the run-time library's text and the code behind it.

#include <stdexcept>
#include <string>

class IoError : public std::runtime_error {
public:
    // The code the run-time library gives a number it cannot read.
    static constexpr int InvalidNumericInputCode = 106;

    IoError(int code, const std::string& message)
        : std::runtime_error(message)
        , m_code(code)
    {
    }

    // An error of the operating system, with the text that goes with its code.
    static IoError FromSystemCode(int code);
    static IoError InvalidNumericInput();

    int Code() const { return m_code; }

private:
    int m_code;
};

// "File not found" for 2 ... "File access denied" for 5, "I/O error N" for any other code.
std::string IoErrorText(int code);
