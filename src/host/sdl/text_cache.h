#pragma once
// UI text through SDL2_ttf: the font is found once, each size is opened once, and each rendered
// string is kept as a white texture that drawing tints to the label's colour.
//
// Rendering a string takes a frame's worth of time for a long one, so it happens on a worker: a
// text asked for that is not ready is started there, and drawing shows what it last showed in the
// same place, or nothing, until collect() takes it in. A scene's texts are asked for when it is
// entered, and its first frame waits for those it shows.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/sdl/work_queue.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace host {
class Log;
}

namespace host::sdl {

/// The first readable font among the game's own (assets/fonts/*.ttf), LLAVERO_FONT, DejaVu Sans where
/// Linux distributions put it, then any TrueType font under the system font folders; "" for none.
std::string findFont(const std::string& assetsRoot);

/// A text as drawing asks for it, over strings the caller keeps: every label asks each frame, and a
/// copy of its strings would allocate.
struct TextLookView {
  std::string_view text;
  int pixelSize = 0, wrapWidth = 0;
  std::string_view align;
};

/// A string to render: at `pixelSize`, wrapped at `wrapWidth` pixels and aligned within it. It is
/// all a rendered text texture depends on; the colour is not part of it (textures are tinted).
struct TextLook {
  std::string text;
  int pixelSize = 0, wrapWidth = 0;
  std::string align;
  operator TextLookView() const { return {text, pixelSize, wrapWidth, align}; }
};

struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  ///< texture pixels
};

class TextCache {
 public:
  static constexpr size_t kCapacity = 256;

  /// `waitForText`: a text that is not ready waits for its worker (repeatable pictures).
  TextCache(SDL_Renderer* renderer, std::string fontPath, Log& log, bool waitForText = false);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The text for drawing now at `place` (any name for where it is drawn), or while it is being
  /// rendered what `place` showed last; nullptr without a font, for empty text, or when there is
  /// nothing to show yet. Asking again for what a place shows allocates nothing.
  const RenderedText* get(const TextLookView& look, const std::string& place);
  /// Starts rendering the text unless it is ready or on its way.
  void prepare(const TextLookView& look);
  /// Turns the texts the worker finished into textures; with `all`, waits for every one asked for.
  void collect(bool all);
  /// Texts asked of the worker and not yet taken in.
  size_t pending() const { return pending_.size(); }
  /// Textures made so far.
  long made() const { return made_; }

 private:
  struct Rendered {
    TextLook look;
    SDL_Surface* surface = nullptr;
    std::string error;  ///< why the font would not open
  };
  struct Entry {
    RenderedText rendered;
    long used;
  };
  /// Orders looks and their views alike, so that a view finds its look without a copy.
  struct LookOrder {
    using is_transparent = void;
    static auto tied(const TextLookView& l) { return std::tuple(l.pixelSize, l.wrapWidth, l.align, l.text); }
    bool operator()(const TextLookView& a, const TextLookView& b) const { return tied(a) < tied(b); }
  };
  /// On the worker: the fonts are its own.
  Rendered render(const TextLook& look);
  TTF_Font* font(int pixelSize);
  const RenderedText* use(const TextLookView& look);
  bool usable() const { return !fontPath_.empty() && !fontFailed_; }

  SDL_Renderer* renderer_;
  const std::string fontPath_;
  Log& log_;
  bool waitForText_;
  bool fontFailed_ = false;
  std::map<int, TTF_Font*> fonts_;  ///< the worker's
  std::map<TextLook, Entry, LookOrder> texts_;
  std::set<TextLook, LookOrder> pending_;
  std::map<std::string, TextLook> shownAt_;  ///< place to the text it last showed
  long tick_ = 0;
  long made_ = 0;
  std::unique_ptr<WorkQueue<TextLook, Rendered>> worker_;
};

}  // namespace host::sdl
