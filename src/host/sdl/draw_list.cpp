/*
 * Records a frame's drawing as plain items, compares them with the list shown last and replays
 * them on the renderer. A frame runs begin, the recording calls and texturesMade, then changed
 * and, if that holds, play. Only play touches the renderer; it also swaps the two lists, so the
 * next frame must start with begin to drop the old items.
 */
#include "host/sdl/draw_list.h"

#include <algorithm>

namespace host::sdl {

void DrawList::begin() {
  items_.clear();
  // The reset tint is all zeros, alpha included, so paint has to come before the first copy. lost_
  // is left alone here, so a loss reported between frames still counts.
  paint_ = {};
  live_ = false;
}

DrawList::Item& DrawList::add(Kind kind) {
  Item& i = items_.emplace_back();
  i.kind = kind;
  return i;
}

void DrawList::clear() { add(Kind::Clear); }

void DrawList::fill(const SDL_FRect& r, SDL_Color color) {
  Item& i = add(Kind::Fill);
  std::copy_n(&color.r, 4, i.color);
  // An opaque fill is a plain store; blending it would cost a read and a multiply per pixel.
  i.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  i.dest[0] = r.x, i.dest[1] = r.y, i.dest[2] = r.w, i.dest[3] = r.h;
}

void DrawList::paint(SDL_Color color, int blend) {
  std::copy_n(&color.r, 4, paint_.color);
  paint_.blend = blend;
}

void DrawList::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dest) {
  Item& i = add(Kind::Copy);
  i.texture = t;
  std::copy_n(paint_.color, 4, i.color);
  i.blend = paint_.blend;
  // Without src the width stays 0, which play reads as the whole texture.
  if (src) i.src[0] = src->x, i.src[1] = src->y, i.src[2] = src->w, i.src[3] = src->h;
  i.dest[0] = dest.x, i.dest[1] = dest.y, i.dest[2] = dest.w, i.dest[3] = dest.h;
}

void DrawList::copyTurned(SDL_Texture* t, const SDL_FRect& dest, double angle, SDL_FPoint centre,
                          SDL_RendererFlip flip) {
  // copy fills in the texture, tint and target; the item it appended is then changed into a turned
  // one.
  copy(t, nullptr, dest);
  Item& i = items_.back();
  i.kind = Kind::Turned;
  i.angle = static_cast<float>(angle);
  i.centre[0] = centre.x, i.centre[1] = centre.y;
  i.flip = flip;
}

// Items are compared exactly and in order, so two copies trading places count as a change. The
// first frame is drawn because lost_ starts true.
bool DrawList::changed() const { return live_ || lost_ || made_ != shownMade_ || items_ != shown_; }

void DrawList::play(SDL_Renderer* renderer) {
  // Copies of one texture and tint often come one after another: the driver's state stays as it is,
  // since changing it makes the software driver map the texture afresh.
  const Item* tinted = nullptr;
  for (const Item& i : items_) {
    const SDL_FRect dest{i.dest[0], i.dest[1], i.dest[2], i.dest[3]};
    switch (i.kind) {
      case Kind::Clear:
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        break;
      case Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(i.blend));
        SDL_SetRenderDrawColor(renderer, i.color[0], i.color[1], i.color[2], i.color[3]);
        SDL_RenderFillRectF(renderer, &dest);
        break;
      case Kind::Copy:
      case Kind::Turned: {
        // A fill in between leaves tinted valid, as it sets the renderer's colour and blending,
        // not the texture's.
        if (!tinted || tinted->texture != i.texture || !std::equal(i.color, i.color + 4, tinted->color) ||
            tinted->blend != i.blend) {
          SDL_SetTextureColorMod(i.texture, i.color[0], i.color[1], i.color[2]);
          SDL_SetTextureAlphaMod(i.texture, i.color[3]);
          if (i.blend >= 0) SDL_SetTextureBlendMode(i.texture, static_cast<SDL_BlendMode>(i.blend));
          tinted = &i;
        }
        if (i.kind == Kind::Turned) {
          const SDL_FPoint centre{i.centre[0], i.centre[1]};
          SDL_RenderCopyExF(renderer, i.texture, nullptr, &dest, i.angle, &centre, static_cast<SDL_RendererFlip>(i.flip));
        } else {
          const SDL_Rect src{i.src[0], i.src[1], i.src[2], i.src[3]};
          SDL_RenderCopyF(renderer, i.texture, i.src[2] > 0 ? &src : nullptr, &dest);
        }
        break;
      }
    }
  }
  // The list just drawn becomes the one that changed compares with, and the older one's memory is
  // reused.
  items_.swap(shown_);
  shownMade_ = made_;
  lost_ = false;
}

}  // namespace host::sdl
