#pragma once

#include <string>
#include <string_view>

// The largest square RenderSvgAsPng draws, in pixels a side: far above any
// icon size a desktop asks for, low enough that a mistaken size cannot take
// gigabytes.
inline constexpr int kMaxSvgRenderingPixels = 4096;

// The bytes of a PNG file showing the SVG drawn into a square of `pixels` a
// side, on a transparent background, the picture's proportions kept and
// centred. Empty when the bytes are not SVG that can be drawn or the size is
// outside 1 to kMaxSvgRenderingPixels.
//
// Text in the picture needs the toolkit's fonts, and so an application object:
// in a program that has none (a build tool), one is made on the offscreen
// platform for the call, which then must come from the main thread.
std::string RenderSvgAsPng(std::string_view svgBytes, int pixels);
