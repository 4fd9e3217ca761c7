/*
 * Fills an engine with a fixed, hand-placed scene; nothing here draws random numbers, so the
 * layout is the same on each build. One local helper makes and counts the sprites, another
 * configures the particle emitters, and the camera, mask and hose are set up directly. Sorting
 * orders set the layering: background -100, panels 0, wheels 2, glass 3, icons 5 to 7, turned
 * parts 8, hose 10, particles 20. No frame is run here, so advancing the emitters is left to the
 * caller.
 */
#include "busy_scene.hpp"

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_mask.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace ls {

int BuildBusyScene(Engine& engine, const std::string& assets) {
  RenderSystem& rs = *engine.GetSystem<RenderSystem>();
  GameObject& camObj = engine.CreateObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().set_position({0, 0, -10});
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = 9.33f;
  cam.backgroundColor = {0.1f, 0.1f, 0.12f, 1};

  int sprites = 0;
  // Returns the renderer by reference so a caller can tint, turn or mask the sprite after it has
  // been counted.
  auto add = [&](const std::string& file, Vec3 pos, float scale, int order) -> SpriteRenderer& {
    GameObject& o = engine.CreateObject(file);
    o.transform().set_position(pos);
    o.transform().set_localScale({scale, scale, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = rs.LoadSprite(assets + "/sprites/" + file);
    r.sortingOrder = order;
    ++sprites;
    return r;
  };
  add("bg/garage_1.svg", {0, 0, 5}, 1.0f, -100);
  // A vehicle stand-in: stacked rounded panels and wheels.
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer& panel = add("ui/panel.svg", {-2.5f + static_cast<float>(i), -1.0f, 0}, 0.6f, 0);
    panel.color = {0.85f, 0.2f + 0.1f * static_cast<float>(i), 0.25f, 1};
  }
  add("ui/button_round.svg", {-2.4f, -2.6f, 0}, 1.2f, 2).color = {0.15f, 0.15f, 0.18f, 1};
  add("ui/button_round.svg", {2.4f, -2.6f, 0}, 1.2f, 2).color = {0.15f, 0.15f, 0.18f, 1};
  // Item and tool icons around the edges.
  const char* icons[] = {"items/blower.svg", "items/brush.svg",    "items/hammer.svg",   "items/pump.svg",
                         "items/roller.svg", "items/scraper.svg",  "items/sponge.svg",   "items/welder.svg",
                         "tools/hand.svg",   "tools/foam_gun.svg", "tools/nozzle_1.svg", "ui/star.svg"};
  for (int i = 0; i < 48; ++i) {
    const float x = -4.5f + static_cast<float>(i % 8) * 1.3f;
    // Rows 0 to 2 sit at y 5.0, 5.7 and 6.4; from i = 24 the 14-unit drop puts rows 3 to 5 at
    // -6.9, -6.2 and -5.5, leaving the middle free.
    const float y = 5.0f + static_cast<float>(i / 8) * 0.7f - (i >= 24 ? 14.0f : 0.0f);
    add(icons[i % 12], {x, y, 0}, 0.5f, 5 + i % 3);
  }
  // Turned parts, as skeleton attachments are: these take the triangle path, not the quad copy.
  for (int i = 0; i < 24; ++i) {
    // Stepping by 5, which shares no factor with 12, goes through all twelve icons before
    // repeating, so 24 parts use each one twice.
    SpriteRenderer& part = add(
        icons[(i * 5) % 12],
        {-4.0f + static_cast<float>(i % 6) * 1.6f, -4.0f - static_cast<float>(i / 6) * 0.9f, 0}, 0.45f, 8);
    // Angles run from 0 to 345 degrees, so no two parts share one.
    part.transform().set_eulerAngles({0, 0, 15.0f * static_cast<float>(i)});
  }
  // Glass seen only inside a mask.
  GameObject& maskObj = engine.CreateObject("glass mask");
  maskObj.transform().set_position({0.8f, 1.6f, 0});
  maskObj.transform().set_localScale({1.5f, 1.5f, 1});
  // Made without the add helper, so the mask's sprite is not in the returned count.
  maskObj.AddComponent<SpriteMask>().sprite = rs.LoadSprite(assets + "/sprites/ui/round_white.svg");
  SpriteRenderer& glass = add("ui/white.svg", {0, 1.2f, 0}, 14.0f, 3);
  glass.color = {0.6f, 0.85f, 1.0f, 0.7f};
  glass.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  // The hose.
  auto& hose = engine.CreateObject("hose").AddComponent<LineRenderer>();
  hose.SetPositions({{-4.5f, -7, 0}, {-3, -5.5f, 0}, {-1, -5.8f, 0}, {1, -4.5f, 0}, {2.5f, 2.5f, 0}});
  hose.SetWidth(0.25f);
  hose.SetColor({0.2f, 0.25f, 0.3f, 1});
  hose.sortingOrder = 10;
  // Spray and sparks: 250 live particles each at steady state.
  auto fx = [&](const char* name, Vec3 pos, Color a, Color b, float gravity) -> ParticleSystem& {
    GameObject& o = engine.CreateObject(name);
    o.transform().set_position(pos);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.rateOverTime = 250.0f;
    // Equal minimum and maximum give each particle exactly 1 s, so 250 per second times 1 s
    // settles at 250, the same as maxParticles; change the three together.
    ps.startLifetimeMin = ps.startLifetimeMax = 1.0f;
    ps.startSpeedMin = 2.0f;
    ps.startSpeedMax = 6.0f;
    ps.startSizeMin = 0.1f;
    ps.startSizeMax = 0.35f;
    ps.startColor = a;
    ps.startColor2 = b;
    ps.gravityModifier = gravity;
    ps.angle = 20.0f;
    ps.maxParticles = 250;
    ps.simulationSpace = ParticleSpace::World;
    ps.sortingOrder = 20;
    ps.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    // Both keys are white, so just the alpha changes, from 1 to 0.
    ps.colorOverLifetime = {{0.0f, Color::White()}, {1.0f, {1, 1, 1, 0}}};
    return ps;
  };
  fx("spray", {2.5f, 2.5f, 0}, {0.6f, 0.85f, 1, 0.9f}, {1, 1, 1, 0.8f}, 0.6f);
  fx("sparks", {-2, 0, 0}, {1, 0.8f, 0.2f, 1}, {1, 0.4f, 0.1f, 1}, 1.5f)
      .transform()
      .set_eulerAngles({0, 0, 30});
  // 82 in total: 1 background, 6 panels, 2 wheels, 48 icons, 24 turned parts and 1 glass pane.
  return sprites;
}

}  // namespace ls
