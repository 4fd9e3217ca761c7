// A headless render setup for tests: an engine, a small offscreen software target, a render
// system and a main camera that shows `pxPerUnit` pixels per world unit, centred on the origin.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"

namespace ls::test {

struct RenderFixture {
  explicit RenderFixture(int w = 100, int h = 200, float pxPerUnit = 10.0f, uint64_t seed = 1)
      : engine(std::make_unique<VirtualClock>(), seed) {
    std::string why;
    auto backend = OffscreenBackend::Create(w, h, &why);
    EXPECT_TRUE(backend) << why;
    offscreen = backend.get();
    render = &engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(backend)),
                               {Phase::Render, Phase::Present});
    GameObject& camObj = engine.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().set_position({0, 0, -10});
    camera = &camObj.AddComponent<Camera>();
    camera->orthographicSize = static_cast<float>(h) / (2.0f * pxPerUnit);
    camera->backgroundColor = {0, 0, 0, 1};
  }

  // A solid-colour sprite of w x h texture pixels at `ppu` pixels per unit.
  SpritePtr Solid(int w, int h, SDL_Color c, float ppu = 10.0f) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = c.r;
      px[i + 1] = c.g;
      px[i + 2] = c.b;
      px[i + 3] = c.a;
    }
    return MakeSprite(render->textures().CreateRGBA(w, h, px.data()), ppu);
  }

  // The pixel under a world point (the centre of the pixel that contains it).
  SDL_Color At(Vec2 world) const {
    const Vec2 p = render->view().worldToTarget.Apply(world);
    return offscreen->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  void Draw() { render->RenderFrame(); }

  Engine engine;
  OffscreenBackend* offscreen = nullptr;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

inline bool Near(SDL_Color a, SDL_Color b, int tol = 3) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

inline std::string Str(SDL_Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kBlack{0, 0, 0, 255};

}  // namespace ls::test
