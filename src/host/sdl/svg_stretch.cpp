/*
 * Rewrites the root tag of an SVG text so that its art fills a given pixel size, working on the
 * text with regular expressions instead of an XML parser. stretchedSvg() reads the old view box,
 * or builds one from the old size, removes the attributes it replaces and puts new ones in.
 */
#include "host/sdl/svg_stretch.h"

#include <regex>

namespace host::sdl {

namespace {

/// The value of attribute `name` in an element's opening tag, or "".
std::string attribute(const std::string& tag, const std::string& name) {
  std::smatch m;
  // The leading white space keeps "width" from matching inside "stroke-width".
  std::regex re("\\s" + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
  return std::regex_search(tag, m, re) ? m[1].str() : "";
}

std::string without(std::string tag, const std::string& name) {
  return std::regex_replace(tag, std::regex("\\s" + name + "\\s*=\\s*[\"'][^\"']*[\"']"), "");
}

/// A plain length ("32", "32px") as a number string, or "".
std::string plainLength(const std::string& v) {
  std::smatch m;
  // The whole value must match, so "32px" gives "32", while "100%" and "2em" give "".
  return std::regex_match(v, m, std::regex("\\s*([0-9]*\\.?[0-9]+)\\s*(px)?\\s*")) ? m[1].str() : "";
}

}  // namespace

std::string stretchedSvg(const std::string& svg, int width, int height) {
  size_t open = svg.find("<svg");
  if (open == std::string::npos) return svg;
  size_t close = svg.find('>', open);
  if (close == std::string::npos) return svg;
  std::string tag = svg.substr(open, close - open);
  std::string box = attribute(tag, "viewBox");
  if (box.empty()) {
    std::string w = plainLength(attribute(tag, "width")), h = plainLength(attribute(tag, "height"));
    if (w.empty() || h.empty()) return svg;
    // A 32 by 16 picture without a view box gets "0 0 32 16", which keeps its coordinates when the
    // size changes.
    box = "0 0 " + w + " " + h;
  }
  // The old attributes go before the new ones come in, as an attribute given twice is not
  // well-formed XML.
  for (const char* a : {"width", "height", "viewBox", "preserveAspectRatio"}) tag = without(tag, a);
  // Position 4 is just after "<svg".
  tag.insert(4, " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + box +
                    "\" preserveAspectRatio=\"none\"");
  return svg.substr(0, open) + tag + svg.substr(close);
}

}  // namespace host::sdl
