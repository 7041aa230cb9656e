// The content's files are read only when they are regular files of a sensible size: a FIFO, a link to a
// device or a folder planted at a scene's, a prefab's, the layers' or a catalog's name is named in an
// error at once, never waited on or read until memory runs out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/game_classes.h"
#include "host/loader/content_files.h"
#include "host/loader/scene_file.h"
#include "host/registry.h"
#include "host/texts.h"
#include "support/content_folder.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;

/// Something that is not a regular file, put where a content file belongs, and what an error calls it.
struct Planted {
  const char* what;
  std::function<void(const fs::path&)> plant;
  const char* named;
};
const Planted kPlanted[] = {
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO, not a regular file"},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device, not a regular file"},
    {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder, not a regular file"},
};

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
