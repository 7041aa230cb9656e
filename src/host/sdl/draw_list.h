#pragma once
// A frame's drawing kept as a list before any of it reaches the renderer, so a frame that would
// draw exactly what is on screen already is neither drawn nor presented: a still screen costs only
// the game's update. Each item is what one copy or fill would do: its texture, where from and to,
// turned and mirrored how, its tint and blending. Textures are told apart by address, and a texture
// made anew (perhaps where a freed one was) counts as a change through `made`.
#include <SDL.h>

#include <vector>

namespace host::sdl {

class DrawList {
 public:
  /// A frame's list begins.
  void begin();
  /// How many textures the frame's sources have made so far, at its end.
  void texturesMade(long count) { made_ = count; }
  /// The whole output, letterbox bars included, in black.
  void clear();
  /// A rectangle of `color` (0-255 a channel), blended unless it is opaque.
  void fill(const SDL_FRect& r, SDL_Color color);
  /// The tint and blending of the copies that follow; `blend` -1 leaves the texture's own.
  void paint(SDL_Color color, int blend);
  /// Part `src` (null: all) of `t` to `dest` in the painting set last.
  void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dest);
  /// All of `t` to `dest`, turned `angle` degrees about `centre` and mirrored by `flip`.
  void copyTurned(SDL_Texture* t, const SDL_FRect& dest, double angle, SDL_FPoint centre, SDL_RendererFlip flip);
  /// The frame changes every time (a playing video's texture changes in place).
  void live() { live_ = true; }
  /// What the output shows was lost (the window exposed, resized): the next frame is drawn whatever it holds.
  void lost() { lost_ = true; }

  /// Whether this frame's list differs from the one shown last.
  bool changed() const;
  /// Draws the list on `renderer` (not presented); it is what the output shows from now on.
  void play(SDL_Renderer* renderer);

 private:
  enum class Kind : unsigned char { Clear, Fill, Copy, Turned };
  struct Item {
    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    unsigned char color[4] = {0, 0, 0, 0};
    int blend = -1;
    int src[4] = {0, 0, 0, 0};  ///< width 0: the whole texture
    float dest[4] = {0, 0, 0, 0};
    float angle = 0, centre[2] = {0, 0};
    int flip = 0;
    bool operator==(const Item&) const = default;
  };
  Item& add(Kind kind);

  std::vector<Item> items_, shown_;  ///< this frame's, and the one on the output; kept for their memory
  Item paint_;
  long made_ = 0, shownMade_ = -1;
  bool live_ = false, lost_ = true;
};

}  // namespace host::sdl
