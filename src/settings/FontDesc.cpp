#include "settings/FontDesc.h"

void FontDesc::SetFaceName(std::string_view name)
{
    if (name.empty())
        return;
    FaceName.assign(name.substr(0, MaxFaceNameLength));
}
