/*
 * Builds a 32 x 32 SVG filled by one rectangle of the given colour.
 */
#include "SvgPictures.h"

std::string SolidSquareSvg(const std::string& colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\"><rect width=\"32\" height=\"32\" fill=\"" +
           colour + "\"/></svg>";
}
