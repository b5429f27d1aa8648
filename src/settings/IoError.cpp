#include "settings/IoError.h"

std::string IoErrorText(int code)
{
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case IoError::InvalidNumericInputCode:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

IoError IoError::FromSystemCode(int code)
{
    return IoError(code, IoErrorText(code));
}

IoError IoError::InvalidNumericInput()
{
    return IoError(InvalidNumericInputCode, IoErrorText(InvalidNumericInputCode));
}
