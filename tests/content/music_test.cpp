// The shipped music: every theme a scene plays is an Ogg Vorbis loop at 44.1 kHz stereo, a minute or
// longer, whose end flows into its start without a click when the mixer loops it.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(LLAVERO_SOURCE_ASSETS) / "sounds";

// A jump is how far a sample lands from where its two predecessors were heading (full scale 1). The
// themes play at about -20 dBFS; a loop cut through ringing notes jumps by 0.05 or more at the cut,
// while the music itself, drums included, rarely does near the seam.
constexpr float kMaxSeamJump = 0.035f;
constexpr double kSeamSeconds = 0.05;

struct Decoded {
  long rate = 0;
  int channels = 0;
  std::vector<std::vector<float>> samples;  // one list per channel
};

/// The whole file decoded; empty samples when it cannot be read.
Decoded decode(const fs::path& path) {
  Decoded d;
  OggVorbis_File file;
  if (ov_fopen(path.string().c_str(), &file) != 0) return d;
  vorbis_info* info = ov_info(&file, -1);
  d.rate = info->rate;
  d.channels = info->channels;
  d.samples.resize(d.channels);
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n <= 0) break;
    for (int c = 0; c < d.channels; ++c) d.samples[c].insert(d.samples[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&file);
  return d;
}

// The themes the scenes play: the menu, each chapter's levels, the story scenes, the cave, the ends.
const char* const kThemes[] = {"musica_menu",      "musica_nivel",      "musica_historia",
                               "ch2/musica_cielo", "ch2/musica_cueva", "ch2/musica_fin"};

class Theme : public ::testing::TestWithParam<const char*> {};

TEST_P(Theme, IsAMinuteLongStereoLoopWithoutAClickAtItsSeam) {
  fs::path path = kSounds / (std::string(GetParam()) + ".ogg");
  // The mixer looks for a WAV first; a stale one would be played instead.
  EXPECT_FALSE(fs::exists(kSounds / (std::string(GetParam()) + ".wav"))) << GetParam();
  Decoded d = decode(path);
  ASSERT_FALSE(d.samples.empty()) << path.filename() << " cannot be decoded";
  EXPECT_EQ(d.rate, 44100);
  EXPECT_EQ(d.channels, 2);
  size_t n = d.samples[0].size();
  EXPECT_GE(static_cast<double>(n) / d.rate, 60.0);
  size_t window = static_cast<size_t>(kSeamSeconds * d.rate);
  ASSERT_GT(n, 2 * window);
  for (int c = 0; c < d.channels; ++c) {
    const std::vector<float>& s = d.samples[c];
    // The last 50 ms played straight into the first 50 ms, as the loop plays them.
    std::vector<float> seam(s.end() - window, s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + window);
    auto jump = [&](size_t i) { return std::fabs(seam[i] - 2 * seam[i - 1] + seam[i - 2]); };
    EXPECT_LE(std::max(jump(window), jump(window + 1)), kMaxSeamJump) << GetParam() << " channel " << c;
    // A seam of silence would pass the jump; the loop must still be sounding there.
    float level = 0;
    for (float v : seam) level = std::max(level, std::fabs(v));
    EXPECT_GT(level, 0.01f) << GetParam() << " channel " << c << " is silent at its seam";
  }
}

INSTANTIATE_TEST_SUITE_P(Music, Theme, ::testing::ValuesIn(kThemes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string n = fs::path(info.param).filename().string();
                           return n.substr(n.find('_') + 1);
                         });

}  // namespace
