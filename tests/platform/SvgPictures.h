#pragma once

#include <string>

// SVG sources made in memory for the icon tests.

// A 32 x 32 picture filled with one colour ("#rrggbb").
std::string SolidSquareSvg(const std::string& colour);
