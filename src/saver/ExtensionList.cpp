#include "saver/ExtensionList.h"

bool HasExtension(std::string_view extensions, std::string_view name)
{
    if (name.empty())
        return false;
    std::string_view::size_type start = 0;
    while (start < extensions.size()) {
        auto end = extensions.find(' ', start);
        if (end == std::string_view::npos)
            end = extensions.size();
        if (extensions.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}
