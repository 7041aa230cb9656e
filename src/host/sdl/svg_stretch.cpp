/*
 * Edits the root tag of an SVG as plain text so that it rasterises at an exact pixel size, whole
 * or in part. The short overload passes the whole raster as the part; the long one cuts out the
 * opening tag, finds or builds a view box, narrows it for a part and splices the new tag back.
 * Text outside that tag is returned as it came.
 */
#include "host/sdl/svg_stretch.h"

#include <cstdio>
#include <regex>
#include <sstream>

namespace host::sdl {

namespace {

/// The value of attribute `name` in an element's opening tag, or "".
std::string attribute(const std::string& tag, const std::string& name) {
  // The name must follow white space, so "width" does not match the end of "stroke-width".
  std::smatch m;
  std::regex re("\\s" + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
  return std::regex_search(tag, m, re) ? m[1].str() : "";
}

std::string without(std::string tag, const std::string& name) {
  return std::regex_replace(tag, std::regex("\\s" + name + "\\s*=\\s*[\"'][^\"']*[\"']"), "");
}

/// A plain length ("32", "32px") as a number string, or "".
std::string plainLength(const std::string& v) {
  std::smatch m;
  return std::regex_match(v, m, std::regex("\\s*([0-9]*\\.?[0-9]+)\\s*(px)?\\s*")) ? m[1].str() : "";
}

/// The four numbers of a view box, or false.
bool viewBox(const std::string& box, double (&v)[4]) {
  std::istringstream in(std::regex_replace(box, std::regex(","), " "));
  for (double& n : v)
    if (!(in >> n)) return false;
  return true;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

std::string stretchedSvg(const std::string& svg, int width, int height) {
  return stretchedSvg(svg, width, height, 0, 0, width, height);
}

std::string stretchedSvg(const std::string& svg, int width, int height, int x, int y, int partWidth, int partHeight) {
  size_t open = svg.find("<svg");
  if (open == std::string::npos) return svg;
  size_t close = svg.find('>', open);
  if (close == std::string::npos) return svg;
  std::string tag = svg.substr(open, close - open);
  std::string box = attribute(tag, "viewBox");
  if (box.empty()) {
    std::string w = plainLength(attribute(tag, "width")), h = plainLength(attribute(tag, "height"));
    if (w.empty() || h.empty()) return svg;
    box = "0 0 " + w + " " + h;
  }
  if (double v[4]; (partWidth != width || partHeight != height) && viewBox(box, v) && width > 0 && height > 0) {
    // View box units per output pixel: a box "0 0 100 50" on a 200 x 200 raster gives 0.5 and
    // 0.25, so the 100 x 200 part at x = 100 gets "50 0 50 50".
    double sx = v[2] / width, sy = v[3] / height;
    box = number(v[0] + x * sx) + " " + number(v[1] + y * sy) + " " + number(partWidth * sx) + " " +
          number(partHeight * sy);
  }
  // The old attributes go first, since an attribute given twice makes XML malformed.
  for (const char* a : {"width", "height", "viewBox", "preserveAspectRatio"}) tag = without(tag, a);
  tag.insert(4, " width=\"" + std::to_string(partWidth) + "\" height=\"" + std::to_string(partHeight) +
                    "\" viewBox=\"" + box + "\" preserveAspectRatio=\"none\"");
  return svg.substr(0, open) + tag + svg.substr(close);
}

}  // namespace host::sdl
