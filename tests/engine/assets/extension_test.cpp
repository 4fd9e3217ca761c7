// The two plug-in points other modules use: transform subclasses and asset types.
#include <stdexcept>

#include "assets_fixture.hpp"

namespace ls::test {
namespace {

class PaddedTransform : public ComponentT<PaddedTransform, Transform> {
 public:
  float pad = 0.0f;
};

struct Blob {
  int size = 0;
};
using BlobPtr = std::shared_ptr<const Blob>;

class BlobUser : public ComponentT<BlobUser> {
 public:
  BlobPtr blob;
};

// Registers one transform type and one asset type, loads a good scene that uses both, then checks
// the exact message for each way they can fail.
TEST_F(AssetsTest, TransformSubclassesAndAssetTypesPlugIn) {
  loader->RegisterTransformType("PaddedTransform",
                                [](GameObject& o, const nlohmann::json& j, std::string& error) {
                                  // The object's transform is swapped for the subclass before its
                                  // own key is read. The callback handles only "pad"; position and
                                  // children stay the loader's work, as the checks below show.
                                  auto& t = o.UseTransform<PaddedTransform>();
                                  if (j.contains("pad")) {
                                    if (!j["pad"].is_number()) {
                                      // The callback gives just the reason. The loader puts the
                                      // file, the object and the field in front of it, as the
                                      // first case in the table expects.
                                      error = "'pad' expects a number";
                                      return false;
                                    }
                                    t.pad = j["pad"].get<float>();
                                  }
                                  return true;
                                });
  engine.types().Register<BlobUser>("BlobUser").Field("blob", &BlobUser::blob);
  loader->RegisterAssetType<BlobPtr>([](const AssetRequest& r, std::string&) -> BlobPtr {
    // Throws instead of filling in the error string, to prove that an exception from an asset type
    // becomes an ordinary load error and does not escape the loader.
    if (r.path == "blobs/bad.bin") throw std::runtime_error("truncated blob");
    // The size is the length of the path, so no blob file has to exist: "blobs/a.bin" has 11
    // characters, which is the size checked below.
    return std::make_shared<Blob>(Blob{static_cast<int>(r.path.size())});
  });

  Write("scenes/Ui.json",
        R"({"objects": [{"name": "Panel", "transform": {"type": "PaddedTransform", "pad": 4},
    "position": [1, 2], "components": [{"type": "BlobUser", "blob": "blobs/a.bin"}],
    "children": [{"name": "Label"}]}]})");
  LoadResult r = loader->LoadSceneFile("scenes/Ui.json");
  ASSERT_TRUE(r.ok) << r.error;
  auto* t = dynamic_cast<PaddedTransform*>(&r.roots[0]->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->pad, 4.0f);
  EXPECT_EQ(t->localPosition(), (Vec3{1, 2, 0}));
  // The child must hang from the subclass instance itself, not from the transform it replaced.
  EXPECT_EQ(t->Find("Label")->parent(), t);
  EXPECT_EQ(r.roots[0]->GetComponent<BlobUser>()->blob->size, 11);

  // The failures below are intended, so their log lines are kept off stderr.
  engine.log().set_stderrEnabled(false);
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "P", "transform": {"type": "PaddedTransform", "pad": "wide"}}]})",
       "assets/scenes/Bad.json: P: field 'transform': 'pad' expects a number"},
      {R"({"objects": [{"name": "P", "transform": {"type": "Warped"}}]})",
       "assets/scenes/Bad.json: P: field 'transform': unknown transform type 'Warped'"},
      {R"({"objects": [{"name": "P", "components": [{"type": "BlobUser", "blob": "blobs/bad.bin"}]}]})",
       "assets/scenes/Bad.json: P: field 'blob': asset 'blobs/bad.bin': the loader failed: truncated blob"},
      {R"({"objects": [{"name": "P", "components": [{"type": "BlobUser", "blob": 3}]}]})",
       "assets/scenes/Bad.json: P: field 'blob': expected an asset path or {\"asset\": path, ...}, got 3"},
  };
  // Each case overwrites the same file, so this also relies on a scene file being read afresh on
  // every load.
  for (const Case& c : cases) {
    Write("scenes/Bad.json", c.file);
    EXPECT_EQ(loader->LoadSceneFile("scenes/Bad.json").error, c.error);
  }
}

}  // namespace
}  // namespace ls::test
