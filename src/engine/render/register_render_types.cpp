/*
 * Ties the names used in scene files and templates to C++ members. Each Register call opens one
 * type, and the Field calls chained to it pair a string with a member pointer. The string is the
 * outside name: a member can be renamed freely while its string stays, but a changed string no
 * longer matches files that use the old one. A member left out here compiles without complaint, so
 * a new one that files should set needs its own line.
 */
#include "engine/render/register_render_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_mask.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace ls {

void RegisterRenderTypes(TypeRegistry& types) {
  // RenderSystem clears each drawn frame to the backgroundColor of the camera that Camera::main
  // returns, and to its own background when there is none.
  types.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
  // RenderSystem orders what it draws by sortingLayer, then sortingOrder, then z with the larger
  // first, so these two fields outrank the position.
  types.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("spritePath", &SpriteRenderer::spritePath)
      .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("maskInteraction", &SpriteRenderer::maskInteraction);
  // Has no plain sortingLayer or sortingOrder: its range is given by a front pair and a back pair,
  // each a layer with an order. RenderSystem gathers masks in a list apart from the renderables it
  // draws.
  types.Register<SpriteMask>("SpriteMask")
      .Field("spritePath", &SpriteMask::spritePath)
      .Field("pixelsPerUnit", &SpriteMask::pixelsPerUnit)
      .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
      .Field("frontSortingLayer", &SpriteMask::frontSortingLayer)
      .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
      .Field("backSortingLayer", &SpriteMask::backSortingLayer)
      .Field("backSortingOrder", &SpriteMask::backSortingOrder);
  // The whole of `positions` is registered as a single field, next to the scalar ones.
  types.Register<LineRenderer>("LineRenderer")
      .Field("sortingLayer", &LineRenderer::sortingLayer)
      .Field("sortingOrder", &LineRenderer::sortingOrder)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("edgeFeather", &LineRenderer::edgeFeather)
      .Field("positions", &LineRenderer::positions);
  // This and the two key types below are plain structs rather than components; they are registered
  // so that their members have names too.
  types.Register<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("minCount", &ParticleBurst::minCount)
      .Field("maxCount", &ParticleBurst::maxCount)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
  // Shares the name "t" with ParticleSizeKey; each Field belongs to the Register call it is
  // chained to, so the two do not meet.
  types.Register<ParticleColorKey>("ParticleColorKey")
      .Field("t", &ParticleColorKey::t)
      .Field("color", &ParticleColorKey::color);
  types.Register<ParticleSizeKey>("ParticleSizeKey")
      .Field("t", &ParticleSizeKey::t)
      .Field("size", &ParticleSizeKey::size);
  // Ranges are spelled as two separate fields, such as startSpeedMin and startSpeedMax, and the
  // colours as startColor and startColor2. Adding a range therefore takes two lines here.
  types.Register<ParticleSystem>("ParticleSystem")
      .Field("sortingLayer", &ParticleSystem::sortingLayer)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetimeMin", &ParticleSystem::startLifetimeMin)
      .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
      .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
      .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
      .Field("startSizeMin", &ParticleSystem::startSizeMin)
      .Field("startSizeMax", &ParticleSystem::startSizeMax)
      .Field("startRotationMin", &ParticleSystem::startRotationMin)
      .Field("startRotationMax", &ParticleSystem::startRotationMax)
      .Field("angularVelocityMin", &ParticleSystem::angularVelocityMin)
      .Field("angularVelocityMax", &ParticleSystem::angularVelocityMax)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColor2", &ParticleSystem::startColor2)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("angle", &ParticleSystem::angle)
      .Field("radius", &ParticleSystem::radius)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("spritePath", &ParticleSystem::spritePath)
      .Field("pixelsPerUnit", &ParticleSystem::pixelsPerUnit);
}

}  // namespace ls
