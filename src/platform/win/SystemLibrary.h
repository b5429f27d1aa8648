#pragma once
// Functions of system DLLs that only the settings dialog needs. Importing them would make every
// start of the saver load the common controls and dialogs (and, under Wine, pay for that before
// the first frame); instead they are loaded from the system folder when first asked for.

#include <windows.h>

// The address of procedure in the system DLL library, which stays loaded for the rest of the
// process; throws std::runtime_error naming both when either is missing.
FARPROC SystemProcedure(const wchar_t* library, const char* procedure);

// The same, as a pointer to the function's type (by way of a generic function type, which converts
// to any other without a warning).
template<typename Function>
Function* SystemFunction(const wchar_t* library, const char* procedure)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(SystemProcedure(library, procedure)));
}
