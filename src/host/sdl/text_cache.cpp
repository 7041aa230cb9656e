/*
 * Finds a font and turns strings into textures in two halves: a worker renders surfaces, and the
 * caller's thread makes textures of them. A text that is not ready goes from get() through
 * prepare() into pending_ and to the worker; collect() takes the finished surface, clears it from
 * pending_ and files its texture in texts_. Until a collect() has done so, get() answers with what
 * the same place showed before. While the worker runs it alone touches fonts_, which therefore
 * needs no lock.
 */
#include "host/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/services.h"

namespace fs = std::filesystem;

namespace host::sdl {

namespace {

std::string firstTtf(const fs::path& dir, bool recursive) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "";
  std::vector<std::string> found;
  auto consider = [&](const fs::directory_entry& e) {
    if (e.is_regular_file(ec) && e.path().extension() == ".ttf") found.push_back(e.path().string());
  };
  if (recursive)
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) consider(e);
  else
    for (auto& e : fs::directory_iterator(dir, ec)) consider(e);
  if (found.empty()) return "";
  // A plain sans face reads best on buttons; otherwise any face, in a stable order.
  std::sort(found.begin(), found.end());
  for (auto& f : found)
    if (fs::path(f).filename() == "DejaVuSans.ttf") return f;
  return found.front();
}

/// The look fonts can be opened for.
TextLookView clamped(TextLookView look) {
  // get() and prepare() both look up the clamped size, or a text asked for at size 2 would be
  // rendered at 4 and never found again.
  look.pixelSize = std::clamp(look.pixelSize, 4, 512);
  return look;
}

// The caller's strings may be gone by the next frame, so what is stored holds copies.
TextLook owned(const TextLookView& look) {
  return {std::string(look.text), look.pixelSize, look.wrapWidth, std::string(look.align)};
}

}  // namespace

std::string findFont(const std::string& assetsRoot) {
  std::error_code ec;
  if (std::string own = firstTtf(fs::path(assetsRoot) / "fonts", false); !own.empty()) return own;
  if (const char* env = std::getenv("LLAVERO_FONT"); env && fs::is_regular_file(env, ec)) return env;
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf"})
    if (fs::is_regular_file(p, ec)) return p;
  for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts"})
    if (std::string any = firstTtf(dir, true); !any.empty()) return any;
  return "";
}

// worker_ is declared last in the class, so the font path and the font map its callback uses exist
// before it starts.
TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, Log& log, bool waitForText)
    : renderer_(renderer),
      fontPath_(std::move(fontPath)),
      log_(log),
      waitForText_(waitForText),
      worker_(std::make_unique<WorkQueue<TextLook, Rendered>>(
          1, [this](const TextLook& look) { return render(look); }, [](Rendered& r) { SDL_FreeSurface(r.surface); })) {
  if (fontPath_.empty()) log_.warning("no TrueType font found: UI text is not drawn (set LLAVERO_FONT)");
}

TextCache::~TextCache() {
  worker_.reset();  // before the fonts it renders with
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.rendered.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// A size that fails to open stays in the map as null, so it is not tried again.
TTF_Font* TextCache::font(int pixelSize) {
  auto [it, added] = fonts_.try_emplace(pixelSize, nullptr);
  if (added) it->second = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  return it->second;
}

TextCache::Rendered TextCache::render(const TextLook& look) {
  Rendered r{look, nullptr, {}};
  TTF_Font* f = font(look.pixelSize);
  if (!f) {
    r.error = TTF_GetError();
    return r;
  }
  // Alignment is state of the font, which looks of the same size share, so it is set before each
  // rendering.
  TTF_SetFontWrappedAlign(f, look.align == "left"    ? TTF_WRAPPED_ALIGN_LEFT
                             : look.align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
  // SDL_ttf takes a wrap width of 0 to mean breaking at newlines only, and a negative one would
  // become huge as a Uint32, so at least 1 is passed.
  r.surface = TTF_RenderUTF8_Blended_Wrapped(f, look.text.c_str(), SDL_Color{255, 255, 255, 255},
                                             static_cast<Uint32>(std::max(look.wrapWidth, 1)));
  return r;
}

void TextCache::prepare(const TextLookView& wanted) {
  if (!usable() || wanted.text.empty()) return;
  TextLookView look = clamped(wanted);
  if (texts_.count(look) || pending_.count(look)) return;
  worker_->push(*pending_.insert(owned(look)).first);
}

const RenderedText* TextCache::use(const TextLookView& look) {
  auto it = texts_.find(look);
  if (it == texts_.end()) return nullptr;
  it->second.used = ++tick_;
  return &it->second.rendered;
}

const RenderedText* TextCache::get(const TextLookView& look, const std::string& place) {
  if (!usable() || look.text.empty()) return nullptr;
  TextLookView key = clamped(look);
  const RenderedText* t = use(key);
  if (!t) {
    prepare(look);
    if (waitForText_) {
      // This waits for every pending text, not just this one; the text can still be absent
      // afterwards if its rendering failed.
      collect(true);
      t = use(key);
    }
  }
  if (t) {
    // Places come and go with the scenes; the ones in use are named again at once.
    if (shownAt_.size() >= kCapacity) shownAt_.clear();
    auto [at, added] = shownAt_.try_emplace(place);
    // The looks are compared as views, so strings are copied only when the place changes its text.
    if (added || LookOrder::tied(at->second) != LookOrder::tied(key)) at->second = owned(key);
    return t;
  }
  // If a place showing "10" asks for "11", it keeps getting "10" until "11" is taken in. Using the
  // old text also renews its tick, which keeps it from being the oldest at an eviction.
  auto last = shownAt_.find(place);
  return last == shownAt_.end() ? nullptr : use(last->second);
}

void TextCache::collect(bool all) {
  for (Rendered& r : worker_->take(all)) {
    pending_.erase(r.look);
    if (!r.error.empty() && !fontFailed_) {
      log_.error("cannot open font '" + fontPath_ + "': " + r.error);
      // From here usable() is false: the error is logged once, nothing more is rendered, and get()
      // returns nullptr even for texts that are ready.
      fontFailed_ = true;
    }
    if (!r.surface) continue;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, r.surface);
    RenderedText rendered{texture, r.surface->w, r.surface->h};
    SDL_FreeSurface(r.surface);
    if (!texture) continue;
    ++made_;
    // The text with the lowest tick makes room. Pointers that get() returned for other texts stay
    // valid, since a std::map does not move its entries.
    if (texts_.size() >= kCapacity) {
      auto oldest = std::min_element(texts_.begin(), texts_.end(),
                                     [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
      SDL_DestroyTexture(oldest->second.rendered.texture);
      texts_.erase(oldest);
    }
    texts_.insert_or_assign(std::move(r.look), Entry{rendered, ++tick_});
  }
}

}  // namespace host::sdl
