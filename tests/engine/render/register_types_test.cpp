/*
 * Checks that render components can be built and filled from registered type info alone, and that
 * instantiating a particle system copies its settings but not its live particles; both tests
 * register the render types on their own engine first.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace ls {
namespace {

TEST(RenderTypes, SceneFilesCanCreateAndFillEveryComponent) {
  Engine engine;
  RegisterRenderTypes(engine.types());
  struct Want {
    const char* type;
    std::vector<const char*> fields;
  };
  for (const Want& w :
       {Want{"Camera", {"orthographicSize", "backgroundColor"}},
        Want{"SpriteRenderer", {"spritePath", "color", "flipX", "flipY", "sortingOrder", "maskInteraction"}},
        Want{"SpriteMask", {"spritePath", "isCustomRangeActive"}},
        Want{"LineRenderer", {"positions", "startWidth", "endWidth", "useWorldSpace"}},
        Want{"ParticleSystem", {"bursts", "rateOverTime", "simulationSpace", "colorOverLifetime"}},
        Want{"ParticleBurst", {"time", "minCount"}}}) {
    const TypeInfo* info = engine.types().Find(w.type);
    // Stops the test here because the field loop dereferences info; a missing field fails only its
    // own check, so the rest are still reported.
    ASSERT_NE(info, nullptr) << w.type;
    for (const char* f : w.fields)
      EXPECT_NE(info->FindField(engine.types(), f), nullptr) << w.type << "." << f;
  }
  // Create by name and set a field by name, as the loader does.
  const TypeInfo* sr = engine.types().Find("SpriteRenderer");
  auto c = sr->create();
  // address() takes the pointer fromComponent() makes from the component, and the cast must match
  // the field's type, bool for flipX.
  auto* flip =
      static_cast<bool*>(sr->FindField(engine.types(), "flipX")->address(sr->fromComponent(c.get())));
  *flip = true;
  // Reading the member through the real class shows the write landed; a wrong type from create()
  // would throw here.
  EXPECT_TRUE(dynamic_cast<SpriteRenderer&>(*c).flipX);
}

TEST(RenderTypes, InstantiatedParticleSystemsStartFresh) {
  Engine engine;
  RegisterRenderTypes(engine.types());
  GameObject& tmpl = engine.CreateObject("fx");
  auto& ps = tmpl.AddComponent<ParticleSystem>();
  // Keeps the rate from adding particles, and doubles as the setting the copy must carry over.
  ps.rateOverTime = 0;
  ps.Emit(5);
  GameObject& copy = engine.Instantiate(tmpl);
  auto* c = copy.GetComponent<ParticleSystem>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->particleCount(), 0);
  EXPECT_TRUE(c->isPlaying());  // its own play-on-awake
  EXPECT_EQ(c->rateOverTime, 0.0f);
}

}  // namespace
}  // namespace ls
