#pragma once
// UI text through SDL2_ttf: the font is found once, each size is opened once, and each rendered
// string is kept as a white texture that drawing tints to the label's colour.
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace host {
class Log;
}

namespace host::sdl {

/// The first readable font among the game's own (assets/fonts/*.ttf), LLAVERO_FONT, DejaVu Sans where
/// Linux distributions put it, then any TrueType font under the system font folders; "" for none.
std::string findFont(const std::string& assetsRoot);

/// What a rendered text texture depends on; the colour is not part of it (textures are tinted).
std::string textKey(const std::string& text, int pixelSize, int wrapWidth, const std::string& align);

struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  ///< texture pixels
};

class TextCache {
 public:
  static constexpr size_t kCapacity = 256;

  TextCache(SDL_Renderer* renderer, std::string fontPath, Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// `text` at `pixelSize`, wrapped at `wrapWidth` pixels and aligned within the wrap width;
  /// nullptr without a font or for empty text.
  const RenderedText* get(const std::string& text, int pixelSize, int wrapWidth, const std::string& align);

 private:
  TTF_Font* font(int pixelSize);
  struct Entry {
    RenderedText rendered;
    long used;
  };

  SDL_Renderer* renderer_;
  std::string fontPath_;
  Log& log_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::string, Entry> texts_;
  long tick_ = 0;
};

}  // namespace host::sdl
