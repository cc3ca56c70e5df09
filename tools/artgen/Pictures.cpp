#include "Pictures.h"

namespace artgen
{
namespace
{

const Picture kPictures[] = {
    {"Textures/Logo.png", 1200, 600, DrawLogo},
};

} // namespace

std::span<const Picture> AllPictures()
{
    return kPictures;
}

} // namespace artgen
