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

/// A string to render: at `pixelSize`, wrapped at `wrapWidth` pixels and aligned within it.
struct TextLook {
  std::string text;
  int pixelSize = 0, wrapWidth = 0;
  std::string align;
};

/// What a rendered text texture depends on; the colour is not part of it (textures are tinted).
std::string textKey(const TextLook& look);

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
  /// nothing to show yet.
  const RenderedText* get(const TextLook& look, const std::string& place);
  /// Starts rendering the text unless it is ready or on its way.
  void prepare(const TextLook& look);
  /// Turns the texts the worker finished into textures; with `all`, waits for every one asked for.
  void collect(bool all);
  /// Texts asked of the worker and not yet taken in.
  size_t pending() const { return pending_.size(); }

 private:
  struct Rendered {
    std::string key;
    SDL_Surface* surface = nullptr;
    std::string error;  ///< why the font would not open
  };
  struct Entry {
    RenderedText rendered;
    long used;
  };
  /// On the worker: the fonts are its own.
  Rendered render(const TextLook& look);
  TTF_Font* font(int pixelSize);
  const RenderedText* use(const std::string& key);
  bool usable() const { return !fontPath_.empty() && !fontFailed_; }

  SDL_Renderer* renderer_;
  const std::string fontPath_;
  Log& log_;
  bool waitForText_;
  bool fontFailed_ = false;
  std::map<int, TTF_Font*> fonts_;  ///< the worker's
  std::map<std::string, Entry> texts_;
  std::set<std::string> pending_;
  std::map<std::string, std::string> shownAt_;  ///< place to the key of the text it last showed
  long tick_ = 0;
  std::unique_ptr<WorkQueue<TextLook, Rendered>> worker_;
};

}  // namespace host::sdl
