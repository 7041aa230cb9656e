// The content's files are read only when they are regular files of a sensible size: a FIFO, a link to a
// device or a folder planted at a scene's, a prefab's, the layers' or a catalog's name is named in an
// error at once, never waited on or read until memory runs out.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_classes.h"
#include "host/loader/content_files.h"
#include "host/loader/scene_file.h"
#include "host/registry.h"
#include "host/texts.h"
#include "support/content_folder.h"
#include "support/planted.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;

using testsupport::kPlanted;
using testsupport::Planted;

/// A content folder of the sample scene, which uses the prefab "pause", with `file` replaced by
/// `planted`; the errors of indexing it and loading the sample scene.
std::vector<std::string> loadWith(const std::string& file, const Planted& planted) {
  testsupport::TempDir dir;
  fs::path root = dir.path();
  testsupport::copyContent(root, {"layers.json", "prefabs"});
  testsupport::writeContent(root, "scenes/sample.json",
                            R"({ "scene": "sample", "objects": [ { "id": "p", "prefab": "pause" } ] })");
  fs::remove(root / file);
  planted.plant(root / file);
  host::Registry registry;
  registerGameClasses(registry);
  host::Host host(registry);
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(root.string(), errors);
  if (assets.scenes.count("sample")) host::loadSceneFile(host, assets, assets.scenes.at("sample"), errors);
  return errors;
}

TEST(ContentFiles, ASceneAPrefabOrTheLayersThatIsNoRegularFileIsNamedInAnError) {
  for (const char* file : {"scenes/sample.json", "prefabs/pause.json", "layers.json"})
    for (const Planted& p : kPlanted) {
      std::vector<std::string> errors = loadWith(file, p);
      // (Without its layers the scene's layer names are unknown too; the first error is the file.)
      ASSERT_FALSE(errors.empty()) << file << " as " << p.what;
      EXPECT_NE(errors[0].find(std::string(file) + " " + p.named), std::string::npos)
          << file << " as " << p.what << ": " << errors[0];
    }
}

TEST(ContentFiles, ACatalogThatIsNoRegularFileIsNamedAndTheTextsStayInSpanish) {
  for (const Planted& p : kPlanted) {
    testsupport::TempDir dir;
    p.plant(fs::path(dir.path()) / "en.mo");
    host::Texts texts;
    std::string error;
    EXPECT_FALSE(texts.use("en", dir.path(), error)) << p.what;
    EXPECT_NE(error.find("en.mo' " + std::string(p.named)), std::string::npos) << p.what << ": " << error;
    EXPECT_EQ(texts.language(), host::kSourceLanguage) << p.what;
  }
}

TEST(ContentFiles, TheIndexNamesArtSoundsAndVideosThatAreNoRegularFiles) {
  for (const char* file : {"sprites/caja.svg", "sounds/golpe.wav", "video/fin.mp4"})
    for (const Planted& p : kPlanted) {
      testsupport::TempDir dir;
      testsupport::writeContent(dir.path(), "scenes/a.json", R"({"scene": "a", "objects": []})");
      fs::create_directories((fs::path(dir.path()) / file).parent_path());
      p.plant(fs::path(dir.path()) / file);
      std::vector<std::string> errors;
      host::Assets assets = host::Assets::open(dir.path(), errors);
      EXPECT_TRUE(assets.sprites.empty() && assets.sounds.empty() && assets.videos.empty()) << file << " as " << p.what;
      if (std::string(p.what) == "a folder") {
        // A folder is walked whatever its name; what uses the name finds nothing there.
        EXPECT_TRUE(errors.empty()) << file << ": " << errors[0];
        continue;
      }
      std::string named =
          std::string(file) + (std::string(p.what) == "a FIFO" ? " is a FIFO" : " is a link to a device");
      ASSERT_EQ(errors.size(), 1u) << file << " as " << p.what;
      EXPECT_EQ(errors[0], named + ", not a regular file");
    }
}

TEST(ContentFiles, AFileOverItsKindsSizeIsRefusedAndOneAtItIsRead) {
  testsupport::TempDir dir;
  const fs::path path = fs::path(dir.path()) / "layers.json";
  const size_t cap = host::maxBytes(host::ContentKind::Layers);
  std::string text, error;
  fs::resize_file((testsupport::writeContent(dir.path(), "layers.json", ""), path), cap);
  EXPECT_TRUE(host::readContentFile(path.string(), host::ContentKind::Layers, text, error)) << error;
  EXPECT_EQ(text.size(), cap);
  fs::resize_file(path, cap + 1);
  EXPECT_FALSE(host::readContentFile(path.string(), host::ContentKind::Layers, text, error));
  EXPECT_EQ(error, "is larger than " + std::to_string(cap) + " bytes");
  EXPECT_TRUE(text.empty());
  // A link to a regular file is the content's own way of sharing a file, and is followed.
  fs::resize_file(path, 3);
  fs::create_symlink(path, fs::path(dir.path()) / "linked.json");
  EXPECT_TRUE(host::readContentFile(dir.path() + "/linked.json", host::ContentKind::Layers, text, error)) << error;
  EXPECT_EQ(text.size(), 3u);
}

}  // namespace
